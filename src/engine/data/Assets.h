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
    // assets/ folder: --assets, $ROLLIVAN_ASSETS, beside or above the binary, PREFIX/share/rollivan/assets
    // of an installed PREFIX/bin/rollivan, or the source tree.
    static const std::string& Root();
    static void SetRoot(const std::string& root);
    // Absolute path of a path under assets/ (absolute paths pass through).
    static std::string Resolve(const std::string& relative);
    static bool Exists(const std::string& relative);
    // Whole file as text; throws DataError naming the file when it can't be read.
    static std::string ReadText(const std::string& relative);
    // True for a regular file: folders, FIFOs and devices are never opened (a FIFO would hang).
    static bool IsRegularFile(const std::string& fullPath);
    // A path named inside a data file. Relative paths stay under assets/ (no ".." steps);
    // absolute ones (the map loader makes them) must lie under assets/ or a folder allowed
    // for the load under way. "" when the path is fine, else why not.
    static std::string CheckDataPath(const std::string& path);
    // While one lives, files under `dir` count as data too: a map passed on the command line
    // may use the pictures beside it.
    class AllowFolder {
    public:
        explicit AllowFolder(const std::string& dir);
        ~AllowFolder();
        AllowFolder(const AllowFolder&) = delete;
        AllowFolder& operator=(const AllowFolder&) = delete;
    };
};

}  // namespace eng
