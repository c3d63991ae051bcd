/*
 * Owns one open descriptor and closes it on destruction; a move leaves -1 behind, so the
 * moved-from object closes nothing.
 */
#pragma once

#include <unistd.h>

#include <utility>

namespace vmag {

// Closes what open() returned.
class FileDescriptor {
public:
    explicit FileDescriptor(int number = -1) : m_number(number) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_number(std::exchange(other.m_number, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        // The descriptor held until now passes to other, whose destructor closes it.
        std::swap(m_number, other.m_number);
        return *this;
    }
    ~FileDescriptor() {
        if (IsOpen()) close(m_number);
    }

    bool IsOpen() const { return m_number >= 0; }
    int Number() const { return m_number; }

private:
    int m_number;
};

}  // namespace vmag
