#pragma once
// Where the cloud is and the token that lets an author write to it: deployment settings from
// the command line or the environment, never from the source, and never written to a log or
// the save record.
//   address: --cloud-url URL, else VOLTWORK_CLOUD_URL
//   token:   the file named by --cloud-token-file, else VOLTWORK_CLOUD_TOKEN
#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct CloudAccess {
    std::string baseUrl;  // empty: no cloud
    std::string token;    // empty: no writes
};

struct CloudAccessRead {
    CloudAccess access;
    std::string error;  // a setting that was given but cannot be used
};

CloudAccessRead resolveCloudAccess(const std::optional<std::string>& urlOption,
                                   const std::optional<std::filesystem::path>& tokenFile);

// The token inside a file: its first line, without surrounding blanks. Refuses an empty or
// oversized file.
struct TokenRead {
    std::string token;
    std::string error;
};
TokenRead readTokenFile(const std::filesystem::path& file);

}  // namespace game
