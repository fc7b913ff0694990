#pragma once
// Answers to pages of other origins (the game's web page, served from wherever it is): which
// origins may read the levels and which may write them. By default any page reads and none
// writes; a write also needs the token, whatever the origin.
#include <string>
#include <utility>
#include <vector>

namespace level_server {

struct CorsPolicy {
    std::vector<std::string> readOrigins{"*"};  // "*": any origin
    std::vector<std::string> writeOrigins;      // exact origins, such as "https://example.org"
};

// "a,b" as a list of origins; an empty text is none.
std::vector<std::string> originList(const std::string& text);

using Header = std::pair<std::string, std::string>;
// The headers for a request from `origin` (empty when the request named none) with `method`;
// for a preflight (OPTIONS), `requestedMethod` is the method the page asks to use.
std::vector<Header> corsHeaders(const CorsPolicy& policy, const std::string& origin,
                                const std::string& method, const std::string& requestedMethod);

}  // namespace level_server
