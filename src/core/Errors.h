#pragma once
// The program's error hierarchy. The application exception handler chooses its
// message by the kind of the error, so every error the program raises is one of
// these kinds:
//   ConnectionError  - the database access layer (Firebird client, engine errors)
//   DatasetError     - any other data error (datasets, fields, in-memory tables);
//                      ConnectionError is a special case of it
//   DatabaseError    - a DatasetError raised by the database access layer itself
//                      (not by an in-memory table or a file); ConnectionError
//                      is one
//   ConversionError  - a text that is not a valid number or date
//   AccessViolation  - an access to an invalid memory address
//   AppError         - everything else (files, XML, settings, ...)
//   OperationCancelled - an AppError: the user stopped a long step (the wait
//                      dialog's "Cancelar"); whoever offered the cancel catches it
// Messages are UTF-8.
#include <stdexcept>
#include <string>

namespace vx {

enum class ErrorKind { Connection, Dataset, Conversion, MemoryAccess, Other };

class AppError : public std::runtime_error {
public:
    explicit AppError(const std::string& message)
        : std::runtime_error(message)
    {}
    virtual ErrorKind kind() const { return ErrorKind::Other; }
};

class DatasetError : public AppError {
public:
    using AppError::AppError;
    ErrorKind kind() const override { return ErrorKind::Dataset; }
};

class DatabaseError : public DatasetError {
public:
    using DatasetError::DatasetError;
};

class ConnectionError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
    ErrorKind kind() const override { return ErrorKind::Connection; }
};

class ConversionError : public AppError {
public:
    using AppError::AppError;
    ErrorKind kind() const override { return ErrorKind::Conversion; }
};

class AccessViolation : public AppError {
public:
    using AppError::AppError;
    ErrorKind kind() const override { return ErrorKind::MemoryAccess; }
};

// A record of an input file the reading cannot take as it is (a value longer
// than the column that keeps it); the file is refused as a whole.
class RecordRefused : public AppError {
public:
    using AppError::AppError;
};

class OperationCancelled : public AppError {
public:
    OperationCancelled()
        : AppError("Operação cancelada pelo usuário.")
    {}
};

// Kind of any exception: our own hierarchy, or Other for foreign exceptions.
inline ErrorKind errorKindOf(const std::exception& e)
{
    if (auto* a = dynamic_cast<const AppError*>(&e))
        return a->kind();
    return ErrorKind::Other;
}

} // namespace vx
