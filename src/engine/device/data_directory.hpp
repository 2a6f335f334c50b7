#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace mg::inline engine {

// The folder in which the game keeps what must outlast a run. Its files can be read by this user alone.
// Until it is opened it has no files and refuses every write.
class DataDirectory {
public:
    enum class Durability {
        SurvivesCrash,     // Quick enough for every frame of a dragged slider.
        SurvivesPowerLoss  // Waits for the disk.
    };

    static DataDirectory& Current();
    // $XDG_DATA_HOME/marrowgate.
    static std::filesystem::path DefaultPath();

    // Creates the folder if need be. Comes before the first use of Preferences and Device.
    void Open(std::filesystem::path path);
    const std::filesystem::path& Path() const { return _path; }

    bool Exists(const std::filesystem::path& name) const;
    // Nothing if the file is missing or cannot be read; `error` says which.
    std::optional<std::string> Read(const std::filesystem::path& name, std::error_code* error = nullptr) const;
    // Replaces the file as a whole or not at all, creating its folders. The first failure of a run is logged.
    std::error_code Write(const std::filesystem::path& name, std::string_view content,
                          Durability durability = Durability::SurvivesCrash);
    std::error_code Remove(const std::filesystem::path& name);
    // Renames a file whose contents cannot be used to "<name>.damaged", or "<name>.damaged2" and so on if that is
    // taken, with a warning. One that cannot be moved stays where it is, and is not counted as set aside. A file that is
    // there but may not be read is no such file: its owner notes it as unreadable instead.
    void SetAside(const std::filesystem::path& name);
    // Whether the file can be written now, found by writing it again as it is, or, where there is none yet, by making
    // and removing a file beside it. A file that is there but cannot be read cannot be written either.
    std::error_code TryRewrite(const std::filesystem::path& name, Durability durability = Durability::SurvivesCrash);
    // For a file in the folder that its own owner set aside, and the name that it is kept under now.
    void NoteSetAside(std::filesystem::path name, std::filesystem::path keptAs);
    // The names of those set aside in this run, until the player has been told of them.
    const std::vector<std::filesystem::path>& SetAsideFiles() const { return _setAside; }
    // Where in the folder one of them is kept now.
    std::filesystem::path KeptAs(const std::filesystem::path& name) const;
    void ForgetSetAsideFiles() { _setAside.clear(), _keptAs.clear(); }
    // For a file that is there and that its owner may not read: the game cannot start on this folder, and the file is
    // left as it is, for the player to mend.
    void NoteUnreadable(const std::filesystem::path& name);
    const std::vector<std::filesystem::path>& UnreadableFiles() const { return _unreadable; }
    // Leaves the folder alone from now on: it has no files and refuses every write, as before it was opened.
    void Close() { _path.clear(); }
    // For a file that its owner needs to write and cannot: what it would keep there is lost when the game closes.
    void NoteUnwritable(const std::filesystem::path& name);
    // The names of those in this run, until the player has been told of them.
    const std::vector<std::filesystem::path>& UnwritableFiles() const { return _unwritable; }
    void ForgetUnwritableFiles() { _unwritable.clear(); }

private:
    void WarnOnce(std::error_code error);

    std::filesystem::path _path;
    bool _hasWarned = false;
    std::vector<std::filesystem::path> _setAside;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> _keptAs;
    std::vector<std::filesystem::path> _unwritable;
    std::vector<std::filesystem::path> _unreadable;
};

}  // namespace mg::inline engine
