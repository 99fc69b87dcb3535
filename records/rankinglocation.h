// Where the ranking file lives: beside the program where a file is or can be made, otherwise in
// the player's own data folder.
#pragma once

#include <string>
#include <utility>

#include "rankingfile.h"

namespace pelizo {

class RankingLocation {
  public:
    enum class Place {
        besideProgram,  // the folder that holds the program file
        dataFolder,     // $XDG_DATA_HOME/pelizo, by default ~/.local/share/pelizo
    };

    // What the choice reads from the process besides the folders themselves.
    struct Environment {
        std::string dataHome;  // XDG_DATA_HOME as set; empty when unset
        std::string home;      // the home folder
    };
    // XDG_DATA_HOME and HOME of this process; the password database when HOME is not set.
    static Environment currentEnvironment();

    // The folder beside the program whenever a file of the ranking file's name is there (of any
    // kind: a read-only file placed on purpose is shown read-only) or can be created there;
    // otherwise the player's data folder. `mayCreateBesideProgram` false is for a program
    // whose folder the system owns (a distribution package): a file there is used only when
    // it was placed there. Nothing is created on the way.
    static RankingLocation choose(const std::string& programDirectory,
                                  const Environment& environment,
                                  bool mayCreateBesideProgram = true);

    Place place() const { return place_; }
    const std::string& directory() const { return directory_; }
    std::string filePath() const;
    // The ranking file's path in `directory`, as the records open it.
    static std::string filePathIn(const std::string& directory);

    // How the ranking file treats a missing file here. Beside the program the records window
    // creates it empty when it opens, as it always has; the data folder (and the folders above
    // it that are missing, each for the player alone) is left uncreated until a record is
    // saved, so that a player who only starts the game or looks at the lists leaves nothing
    // behind.
    CreateAt createAt() const {
        return place_ == Place::dataFolder ? CreateAt::firstSave : CreateAt::opening;
    }

  private:
    RankingLocation(Place place, std::string directory)
        : place_(place), directory_(std::move(directory)) {}

    Place place_;
    std::string directory_;
};

}  // namespace pelizo
