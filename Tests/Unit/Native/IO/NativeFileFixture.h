// A VM with the core classes of the built-in System.kep loaded (fresh heaps and name space
// per test) and a temporary directory for the files the natives open. Natives are called
// as C functions; the VM's exception classes cannot be constructed here, so a Java
// exception arrives as its class name, which Thrown() reports ("" when nothing was thrown).
#ifndef NATIVE_FILE_FIXTURE_H
#define NATIVE_FILE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "../../TryFrameSupport.h"

struct ooArray;
struct ooClass;
struct ooNameSpace;
struct ooObject;
struct ooString;
class ooMemory;

class NativeFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs body in a VM try frame; the class name of what it threw, or "".
    template <typename Body>
    std::string Thrown(Body body) {
        ::Thrown thrown = CatchThrow(body);
        if (thrown.fTag == nullptr) return "";
        return static_cast<const char*>(thrown.fValue);
    }

    // The path of name inside the temporary directory.
    std::string PathOf(const char* name) const { return fDirectory + "/" + name; }
    void WriteFile(const char* name, const std::string& content) const;
    std::string ReadFile(const char* name) const;

    ooString* NewString(const std::string& text);
    ooArray* NewBytes(int32_t length);
    // An object of the class (no constructor run) whose field fd holds a FileDescriptor
    // with the descriptor; fieldOwner is the class's internal name.
    ooObject* NewHolder(const char* className, int fd);
    // A java.io.File (no constructor run) whose path is the string.
    ooObject* NewFile(const std::string& path);
    // The FileDescriptor a holder's fd field names.
    ooObject* DescriptorOf(ooObject* holder, const char* className);
    int FDOf(ooObject* holder, const char* className);

    ooNameSpace* fNameSpace = nullptr;
    std::string fDirectory;

private:
    ooMemory* fHeapsBefore[2] = {nullptr, nullptr};
};

#endif  // NATIVE_FILE_FIXTURE_H
