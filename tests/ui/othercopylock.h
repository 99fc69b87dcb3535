// The ranking file held locked by another copy of the program, as one in the middle of a write
// (or stopped there) holds it, on a descriptor of its own.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace pelizo::ui::testing {

class OtherCopyLock {
  public:
    explicit OtherCopyLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {
        locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherCopyLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    OtherCopyLock(const OtherCopyLock&) = delete;
    OtherCopyLock& operator=(const OtherCopyLock&) = delete;
    bool locked() const { return locked_; }

  private:
    int fd_;
    bool locked_ = false;
};

}  // namespace pelizo::ui::testing
