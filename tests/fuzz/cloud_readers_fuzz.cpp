// The cloud's answers and the cloud's address come from outside: whatever they hold, the
// readers give a record or a refusal, and every level they pass is one the checks accept or
// name a problem for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/cloud/cloud_access.h"
#include "game/cloud/cloud_answers.h"
#include "game/cloud/level_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::DatabaseRead read;
    read.json = text;

    (void)game::readConfigAnswer(read);
    const game::LevelsAnswer levels = game::readLevelsAnswer(read);
    if (levels.levels) {
        for (std::size_t i = 0; i < levels.levels->size(); ++i)
            (void)game::levelProblem((*levels.levels)[i], i);
    }
    (void)game::resolveCloudAccess(text, std::nullopt);
    return 0;
}
