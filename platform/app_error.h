// The one run-time error type: a number and a description, as the programs' messages show them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// Error numbers the programs trap and show.
enum class ErrorNumber : int32_t {
  InvalidProcedureCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  TypeMismatch = 13,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  InputPastEndOfFile = 62,
  DiskFull = 61,
  PermissionDenied = 70,
  PathFileAccessError = 75,
  PathNotFound = 76,
  InvalidFileFormat = 321,
};

class AppError : public std::runtime_error {
 public:
  AppError(int32_t number, const std::string& description)
      : std::runtime_error(description), Number(number), Description(description) {}
  explicit AppError(ErrorNumber number);

  int32_t Number;
  std::string Description;
};

// The standard description of a known error number ("Overflow", "Subscript out of range", ...).
std::string ErrorDescription(ErrorNumber number);

// The run-time error that stands for a failed file operation's errno.
AppError FileError(int error);

}  // namespace platform
