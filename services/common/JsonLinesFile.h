#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace services {

// A record of one service's events: one compact JSON object a line, appended to a file in
// the run's save folder and flushed line by line, each line starting with its UTC "time".
// The file opens on the first record. A run without a save folder (settings in memory, or a
// folder another game holds) writes no file and says so once.
class JsonLinesFile {
public:
    // `fileName` inside the save folder; `service` names the writer in log lines.
    JsonLinesFile(std::string fileName, std::string service);
    // A copy (of a cloned component) opens the file anew.
    JsonLinesFile(const JsonLinesFile& other) : JsonLinesFile(other.fileName_, other.service_) {}
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(const nlohmann::ordered_json& record);

private:
    bool Open();

    std::string fileName_;
    std::string service_;
    std::ofstream stream_;
    bool tried_ = false;
};

}  // namespace services
