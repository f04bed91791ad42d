/*
 * Keeps the window state behind one pointer, which starts at a block inside this process and moves
 * to shared memory either when start-up maps an inherited descriptor or when a relaunch shares the
 * state. After such a move, a reference taken earlier from SharedRunnerBlock_Get still points at
 * the old block, so it must be fetched again.
 */
#include "engine/Files/Window/SharedRunnerBlock.h"

#include <cerrno>
#include <optional>
#include <string>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/os/Env.h"

namespace {

SharedRunnerBlock OwnBlock{};
SharedRunnerBlock* Block = &OwnBlock;
bool Inherited = false;
int SharedDescriptor = -1;

SharedRunnerBlock* Map(int descriptor)
{
    void* mapped = mmap(nullptr, sizeof(SharedRunnerBlock), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<SharedRunnerBlock*>(mapped);
}

} // namespace

SharedRunnerBlock& SharedRunnerBlock_Get() { return *Block; }
bool SharedRunnerBlock_Inherited() { return Inherited; }

bool SharedRunnerBlock_MapInherited()
{
    const std::optional<std::string> text = HostEnv_Get(SharedRunnerBlock_EnvName);
    if (!text || text->empty()) return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long number = std::strtoull(text->c_str(), &end, 16);
    // The whole text must be a hexadecimal number that fits an int: "1F" gives descriptor 31,
    // while "1Fz" or an overflowing value is refused.
    if (errno != 0 || end == text->c_str() || *end != '\0' || number > 0x7FFFFFFF) return false;
    const int descriptor = static_cast<int>(number);
    // Only a memory file of the right size is taken for the block.
    struct stat st{};
    if (fstat(descriptor, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < static_cast<off_t>(sizeof(SharedRunnerBlock)))
        return false;
    SharedRunnerBlock* mapped = Map(descriptor);
    if (mapped == nullptr) return false;
    Block = mapped;
    SharedDescriptor = descriptor;
    Inherited = true;
    return true;
}

int SharedRunnerBlock_Share()
{
    if (SharedDescriptor >= 0) return SharedDescriptor;
    // Inherited by the process the relaunch starts: no close-on-exec.
    const int descriptor = memfd_create("CorvaneRunnerBlock", 0);
    if (descriptor < 0) return -1;
    SharedRunnerBlock* mapped = nullptr;
    // A new memory file is empty, so it must grow to the block's size before the mapping can be
    // written.
    if (ftruncate(descriptor, sizeof(SharedRunnerBlock)) != 0 || (mapped = Map(descriptor)) == nullptr) {
        close(descriptor);
        return -1;
    }
    // Copied while Block still names the old state; switching the pointer first would copy the new
    // block onto itself.
    std::memcpy(static_cast<void*>(mapped), Block, sizeof(SharedRunnerBlock));
    Block = mapped;
    SharedDescriptor = descriptor;
    return descriptor;
}
