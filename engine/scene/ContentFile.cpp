#include "engine/scene/ContentFile.h"

#include <fstream>
#include <sstream>

namespace lf {

Expected<nlohmann::json> ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Expected<nlohmann::json>::Failure(path + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        return Expected<nlohmann::json>::Failure(path + ": malformed JSON at byte " +
                                                 std::to_string(e.byte));
    }
}

}  // namespace lf
