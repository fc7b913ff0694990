/*
 * Turns optional command-line values and environment variables into the cloud's base address and
 * write token. A given option wins over its variable, and the address is checked before it is
 * stored. Failures come back as text in the result, and when both settings fail the address
 * problem is the one kept.
 */
#include "game/cloud/cloud_access.h"

#include <cstdlib>
#include <fstream>

namespace game {
namespace {

constexpr std::size_t kMaxTokenBytes = 4096;

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<std::string> addressProblem(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return "the cloud address must start with http:// or https://";
    for (const char c : url) {
        // The cast keeps bytes above 127 large. As a signed char they would be negative and be
        // refused like control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#')
            return "the cloud address must be a plain base address, without spaces, ? or #";
    }
    return std::nullopt;
}

}  // namespace

TokenRead readTokenFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, "cannot read the token file " + file.string()};
    // Room for one byte past the limit: 4096 bytes read are accepted, 4097 prove the file too long
    // without reading the rest.
    std::string text(kMaxTokenBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxTokenBytes)
        return {{}, "the token file " + file.string() + " is too long"};
    // With no newline, find gives npos and the whole text is used. Trimming also removes the
    // carriage return of a CRLF line.
    std::string token = trimmed(text.substr(0, text.find('\n')));
    if (token.empty()) return {{}, "the token file " + file.string() + " holds no token"};
    return {std::move(token), {}};
}

CloudAccessRead resolveCloudAccess(const std::optional<std::string>& urlOption,
                                   const std::optional<std::filesystem::path>& tokenFile) {
    CloudAccessRead read;
    if (auto url = urlOption ? urlOption : environment("VOLTWORK_CLOUD_URL")) {
        if (auto problem = addressProblem(*url)) {
            read.error = *problem;
        } else {
            read.access.baseUrl = *url;
        }
    }
    // A named file settles the matter: if it cannot be used the token stays empty and the
    // environment is not consulted.
    if (tokenFile) {
        TokenRead token = readTokenFile(*tokenFile);
        if (!token.error.empty() && read.error.empty()) read.error = token.error;
        read.access.token = std::move(token.token);
    } else if (auto token = environment("VOLTWORK_CLOUD_TOKEN")) {
        read.access.token = trimmed(*token);
    }
    return read;
}

}  // namespace game
