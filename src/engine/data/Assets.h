// Where data files live, and reading them with errors that name the file.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>

namespace eng {

// A bad data file: the message names the file, the object and the field.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Assets {
public:
    // assets/ folder: --assets, $ROLLIVAN_ASSETS, next to the binary, or the source tree.
    static const std::string& Root();
    static void SetRoot(const std::string& root);
    // Absolute path of a path under assets/ (absolute paths pass through).
    static std::string Resolve(const std::string& relative);
    static bool Exists(const std::string& relative);
    // Whole file as text; throws DataError naming the file when it can't be read.
    static std::string ReadText(const std::string& relative);
};

}  // namespace eng
