#pragma once

#include <initializer_list>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, this thread obeys file and folder permissions even when run as root (the powers to
// override them leave its effective set), so that a test can meet a folder it may not write into.
class FilePermissionsForRoot {
public:
    FilePermissionsForRoot()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, Saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {Saved[0], Saved[1]};
        for (const int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[power / 32].effective &= ~(1u << (power % 32));
        Lowered = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~FilePermissionsForRoot()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (Lowered)
            syscall(SYS_capset, &header, Saved);
    }
    FilePermissionsForRoot(const FilePermissionsForRoot&) = delete;
    FilePermissionsForRoot& operator=(const FilePermissionsForRoot&) = delete;

private:
    __user_cap_data_struct Saved[2]{};
    bool Lowered = false;
};
