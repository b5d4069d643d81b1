// Flags a fuzzer runs with unless its command line gives them: libFuzzer reads its flags only
// after LLVMFuzzerInitialize returns, so a fuzzer can add its own defaults there and a run by
// hand behaves as one from scripts/fuzz.sh.
#pragma once
#include <cstring>
#include <initializer_list>
#include <vector>

inline void addDefaultFlags(int* argc, char*** argv, std::initializer_list<const char*> flags) {
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    for (const char* flag : flags) {
        const size_t name = std::strchr(flag, '=') - flag + 1;  // "-max_len=" of "-max_len=8192"
        bool given = false;
        for (int i = 1; i < *argc; ++i) given = given || std::strncmp((*argv)[i], flag, name) == 0;
        if (!given) args.push_back(const_cast<char*>(flag));
    }
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}
