#pragma once
#include <stdexcept>
#include <string>

namespace core {

// An error whose text (UTF-8) is meant for the user.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

} // namespace core
