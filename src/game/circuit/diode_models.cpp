/*
 * Builds one fixed table of diode parameters on the first call and hands out that same read-only
 * table afterwards. The LED rows go through a helper that sets three parameters, while the last
 * row chains a longer set onto an empty model.
 */
#include "game/circuit/diode_models.h"

namespace game {
namespace {

DiodeModel led(const char* name, double n, double rs, double is) {
    return DiodeModel{name, {}}.set("n", n).set("rs", rs).set("is", is);
}

}  // namespace

const std::vector<DiodeModel>& circuitDiodeModels() {
    // A function-local static is initialised once, even when threads race to the first call, so
    // references to it stay valid until exit.
    static const std::vector<DiodeModel> models = {
        led("redLed", 1.7284355044352573, 3.5517619871673967, 5e-20),
        led("orangeLed", 1.7284355044352513, 3.5517619871674, 1.092360086193075e-21),
        led("yellowLed", 1.728435504435254, 3.5517619871673896, 1.1295391309330393e-24),
        led("greenLed", 5.549293596627023, 8.363098754570352, 3.713303569491584e-12),
        led("blueLed", 5.549293596627023, 8.363098754570352, 1.813303569491584e-12),
        DiodeModel{"1n4004", {}}
            .set("n", 2)
            .set("rs", 0)
            .set("is", 1.88e-8)
            .set("ibv", 5e-6)
            .set("cjo", 30)
            .set("M", 0.333),
    };
    return models;
}

}  // namespace game
