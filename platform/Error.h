#pragma once
#include <QString>
#include <stdexcept>

namespace platform {

// An error whose text is meant for the user: the general error handler and callers show message().
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A text that Windows-1252 cannot hold.
class EncodingError : public Error {
public:
    using Error::Error;
};

// Reading or writing a file failed.
class FileError : public Error {
public:
    using Error::Error;
};

// A picture that cannot be read: missing, truncated, corrupt or of an unknown kind.
class PictureError : public Error {
public:
    using Error::Error;
};

} // namespace platform
