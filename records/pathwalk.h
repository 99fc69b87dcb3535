// Opens a file by its path one name at a time, following only links that no other user can
// have planted.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "descriptor.h"

namespace pelizo {

// Every name on the way is opened without following it (O_PATH | O_NOFOLLOW) relative to the
// folder before it, and looked at through that handle, so nothing can be swapped between the
// check and the use. A symbolic link, on the way or at the end, is followed only when it
// belongs to the running user or to root: a link of anyone else (a classmate, the owner of a
// shared folder) could lead to the player's own private files, which must never be shown as
// names or overwritten with a list. The kernel's own rule would also trust links of a folder's
// owner; that owner may be such a classmate, so this walk does not. Nothing is created through
// a link: a name that a link's target gives is never created.
class PathWalk {
  public:
    enum class Result {
        opened,   // a regular file, for reading and writing or for reading only
        missing,  // a folder or the file is not there, and was not to be created
        refused,  // another user's link, too many links, or not a regular file or folder
        denied,   // the system refused (permissions, a read-only file system, ...)
    };

    struct Request {
        // Create the file when it is missing: 0666 less the umask, and writable for the group
        // as well in a group's folder (set-group-ID and group-writable).
        bool createFile = false;
        bool createFolders = false;  // create missing folders, 0700
    };

    struct Opened {
        Result result = Result::denied;
        Descriptor file;         // when opened
        bool writable = false;   // opened for reading and writing, and some write bit is set
        bool creatable = false;  // missing, but could be created where it is missing
    };

    // `directory` is absolute, or relative to the current folder (empty: the current folder).
    static Opened open(std::string_view directory, std::string_view fileName, Request request);

  private:
    struct Name {
        std::string text;
        bool fromLink;  // given by a link's target: never created
    };
    // Whether a name was dealt with or the walk ends with `ended`.
    enum class Step { next, ended };

    PathWalk(std::string_view directory, std::string_view fileName, Request request);
    Opened walk();
    Step enterFolder(const Name& name);
    Step openFile(const Name& name);
    Step followLink(const Descriptor& link);
    Step missing(const Name& name, bool createFolder);
    Step end(Result result);
    void queueFront(std::string_view path, bool fromLink);

    Request request_;
    Descriptor folder_;
    std::deque<Name> pending_;
    int links_ = 0;
    int creations_ = 0;
    Opened ended_;
};

}  // namespace pelizo
