// Standard descriptions of the run-time error numbers.
#include "platform/app_error.h"

#include <cerrno>

namespace platform {

// Maps error numbers to fixed texts and errno values to error numbers, so a failed file call ends
// up as an AppError with a standard message. FileError picks the number, and the one-argument
// constructor looks up its text here. FileError only builds the error; throwing it is left to the
// caller.
std::string ErrorDescription(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::InvalidProcedureCall:
      return "Invalid procedure call or argument";
    case ErrorNumber::Overflow:
      return "Overflow";
    case ErrorNumber::OutOfMemory:
      return "Out of memory";
    case ErrorNumber::SubscriptOutOfRange:
      return "Subscript out of range";
    case ErrorNumber::DivisionByZero:
      return "Division by zero";
    case ErrorNumber::TypeMismatch:
      return "Type mismatch";
    case ErrorNumber::BadFileNameOrNumber:
      return "Bad file name or number";
    case ErrorNumber::FileNotFound:
      return "File not found";
    case ErrorNumber::DiskFull:
      return "Disk full";
    case ErrorNumber::InputPastEndOfFile:
      return "Input past end of file";
    case ErrorNumber::PermissionDenied:
      return "Permission denied";
    case ErrorNumber::PathFileAccessError:
      return "Path/File access error";
    case ErrorNumber::PathNotFound:
      return "Path not found";
    case ErrorNumber::InvalidFileFormat:
      return "Invalid file format";
  }
  // Reached by a value that is none of the cases, such as an integer cast to ErrorNumber.
  return "Application-defined or object-defined error";
}

AppError::AppError(ErrorNumber number)
    : AppError(static_cast<int32_t>(number), ErrorDescription(number)) {}

AppError FileError(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return AppError(ErrorNumber::PermissionDenied);
    // A missing file and a missing folder share one errno, so both give PathNotFound (76), not
    // FileNotFound (53).
    case ENOENT:
    case ENOTDIR:
      return AppError(ErrorNumber::PathNotFound);
    case ENOSPC:
    case EDQUOT:
      return AppError(ErrorNumber::DiskFull);
    case ENAMETOOLONG:
      return AppError(ErrorNumber::BadFileNameOrNumber);
    // Every other errno, such as EIO or EISDIR, becomes the general error 75.
    default:
      return AppError(ErrorNumber::PathFileAccessError);
  }
}

}  // namespace platform
