/*
 * Turns a fatal signal into a text file and then lets the signal end the process. Install does the
 * work that is unfit for a signal handler: it prepares the folder, picks a random file name, warms
 * up the unwinder, sets up the alternate stack and fills static buffers. Only then does it
 * register the handler, which reads those buffers and writes through small helpers that use write
 * and stack memory. Uninstall restores the default actions but leaves the path and the alternate
 * stack in place.
 */
#include "host/os/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Install and Uninstall both walk this list, so a signal added here is both hooked and restored;
// SignalName needs a matching case, or the report says "signal".
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t kPathBytes = 4096;
constexpr size_t kProgramBytes = 256;
constexpr size_t kAltStackBytes = 256 * 1024;
constexpr int kMaxFrames = 128;

// Everything the handler reads is prepared before any crash.
char ReportPath[kPathBytes] = "";
char ProgramName[kProgramBytes] = "";
void* AltStack = nullptr;
// Set on the first entry and cleared only by Install. SA_RESETHAND resets just the delivered
// signal, so a different one can still enter the handler; this flag keeps it from truncating the
// report in progress.
volatile sig_atomic_t InHandler = 0;

const char* SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGBUS: return "SIGBUS";
    default: return "signal";
    }
}

// ---- async-signal-safe output ---------------------------------------------

void WriteChars(int fd, const char* text, size_t length)
{
    // write may accept only part of the text, so the loop goes on from where it stopped; an
    // interrupted call is retried and any other error drops the rest.
    while (length > 0) {
        const ssize_t n = write(fd, text, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void WriteText(int fd, const char* text) { WriteChars(fd, text, std::strlen(text)); }

void WriteDecimal(int fd, long value)
{
    // A 64-bit long needs at most 19 digits and a sign, so 24 bytes suffice. Digits are filled
    // from the end backwards.
    char digits[24];
    size_t at = sizeof(digits);
    const bool negative = value < 0;
    // Negated as unsigned, because negating the smallest long as a signed value would overflow.
    unsigned long magnitude = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // Runs at least once so that 0 prints as "0"; stopping at index 1 keeps a place for the sign.
    do {
        digits[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && at > 1);
    if (negative) digits[--at] = '-';
    WriteChars(fd, digits + at, sizeof(digits) - at);
}

void WriteHex64(int fd, uint64_t value)
{
    // Two prefix characters and 16 digits fill the array exactly. There is no terminator, so it is
    // written by length.
    char digits[18] = {'0', 'x'};
    for (int i = 0; i < 16; ++i) digits[2 + i] = "0123456789ABCDEF"[(value >> (60 - 4 * i)) & 0xF];
    WriteChars(fd, digits, sizeof(digits));
}

void Handler(int sig, siginfo_t* info, void*)
{
    if (InHandler == 0) {
        InHandler = 1;
        const int fd = open(ReportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            WriteText(fd, "Lanternhop crash report\nProgram: ");
            WriteText(fd, ProgramName);
            WriteText(fd, "\nSignal: ");
            WriteDecimal(fd, sig);
            WriteText(fd, " (");
            WriteText(fd, SignalName(sig));
            // Positive codes come from the kernel, where si_addr is meaningful for a fault. kill,
            // raise and abort give zero or negative codes, for which si_pid names the sender
            // instead.
            if (info != nullptr && info->si_code > 0) {
                // Raised by the processor: the address that faulted.
                WriteText(fd, ")\nFault address: ");
                WriteHex64(fd, reinterpret_cast<uintptr_t>(info->si_addr));
            } else {
                WriteText(fd, ")\nSent by process: ");
                WriteDecimal(fd, info != nullptr ? static_cast<long>(info->si_pid) : 0L);
            }
            WriteText(fd, "\nBacktrace:\n");
            void* frames[kMaxFrames];
            const int count = backtrace(frames, kMaxFrames);
            backtrace_symbols_fd(frames, count, fd);
            close(fd);
            WriteText(STDERR_FILENO, "Crash report written to ");
            WriteText(STDERR_FILENO, ReportPath);
            WriteText(STDERR_FILENO, "\n");
        }
    }
    // The handler was reset to the default action on entry: raising again
    // (or, for a fault, returning to the faulting instruction) ends the
    // process with the signal's own status.
    raise(sig);
}

void CopyBounded(char* dst, size_t capacity, const char* src)
{
    // One byte is kept for the terminator, so capacity must be at least 1; a program name over 255
    // bytes is cut.
    const size_t n = std::min(std::strlen(src), capacity - 1);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

std::string NewUuid()
{
    std::random_device device;
    std::mt19937_64 generator((static_cast<uint64_t>(device()) << 32) ^ device());
    uint8_t bytes[16];
    for (size_t i = 0; i < 16; i += 8) {
        const uint64_t v = generator();
        std::memcpy(bytes + i, &v, 8);
    }
    // The high half of byte 6 becomes 4 and the top two bits of byte 8 become 10: 0xAB turns into
    // 0x4B, and 0xFF in byte 8 into 0xBF.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text;
    for (size_t i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 grouping, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += "0123456789abcdef"[bytes[i] >> 4];
        text += "0123456789abcdef"[bytes[i] & 0xF];
    }
    return text;
}

} // namespace

bool HostCrashReport_Install(const char* directory, const char* program, std::string* error)
{
    std::string folder = directory != nullptr && directory[0] != '\0' ? directory : ".";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) {
        // EEXIST is accepted because another process may create the folder between the stat and
        // this call.
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            if (error != nullptr) *error = "cannot create the crash report folder " + folder + ": " + std::strerror(errno);
            return false;
        }
    } else if (!S_ISDIR(st.st_mode)) {
        if (error != nullptr) *error = folder + " is not a folder";
        return false;
    }
    const std::string path = folder + "/" + NewUuid() + ".txt";
    // Equality is refused too, since the terminator needs a byte; CopyBounded therefore never
    // shortens the path.
    if (path.size() >= kPathBytes) {
        if (error != nullptr) *error = "the crash report path is too long";
        return false;
    }

    // The first backtrace loads the unwinder; do it now, not inside the handler.
    void* warm[4];
    (void)backtrace(warm, 4);

    // Allocated once, reused by later installs and never freed, because the kernel keeps its
    // address. If the allocation fails, the handler runs on the ordinary stack.
    if (AltStack == nullptr) AltStack = std::malloc(kAltStackBytes);
    if (AltStack != nullptr) {
        stack_t stack{};
        stack.ss_sp = AltStack;
        stack.ss_size = kAltStackBytes;
        stack.ss_flags = 0;
        sigaltstack(&stack, nullptr);
    }

    CopyBounded(ReportPath, sizeof(ReportPath), path.c_str());
    CopyBounded(ProgramName, sizeof(ProgramName), program != nullptr ? program : "");
    InHandler = 0;

    struct sigaction action {};
    action.sa_sigaction = Handler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int sig : kSignals) {
        // The message is built before Uninstall runs, whose own sigaction calls could change
        // errno. Uninstall also undoes the signals already hooked.
        if (sigaction(sig, &action, nullptr) != 0) {
            if (error != nullptr) *error = std::string("cannot install the crash handler: ") + std::strerror(errno);
            HostCrashReport_Uninstall();
            return false;
        }
    }
    return true;
}

void HostCrashReport_Uninstall()
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int sig : kSignals) sigaction(sig, &action, nullptr);
}

// Points into the static buffer, so a later successful path setup in Install changes the text
// behind it.
const char* HostCrashReport_Path() { return ReportPath; }
