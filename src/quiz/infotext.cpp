#include "quiz/infotext.h"
#include "quiz/quizpage.h"

#include <QByteArray>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The printable characters Windows-1252 puts where Latin-1 has C1 controls;
// its five unassigned bytes keep their Latin-1 value.
// clang-format off
constexpr std::array<char16_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
// clang-format on

// Closes the descriptor whatever way the read ends.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    [[nodiscard]] int get() const { return m_fd; }

private:
    int m_fd;
};

// Bytes in the Windows-1252 code page as text.
QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(cp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

// A file name as a message shows it: bytes that are not valid UTF-8 show as U+FFFD.
QString displayPath(QByteArrayView path)
{
    return QString::fromUtf8(path);
}

[[noreturn]] void cannotOpen(const QByteArray &path)
{
    throw InfoTextError(u"Cannot open file "_s + displayPath(path));
}

[[noreturn]] void tooLarge()
{
    throw InfoTextError(u"Text exceeds memo capacity"_s);
}

// The same version of a file: its size and the time it was last written, to the nanosecond.
bool sameVersion(const struct stat &a, const struct stat &b)
{
    return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec
        && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// When the file was last written.
std::chrono::system_clock::time_point lastWritten(const struct stat &status)
{
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(status.st_mtim.tv_sec)
            + std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
}

// How often a file that is being written is looked at again: a program saving it is done
// long before, one that never stops writing it gets no text from us.
constexpr int readTries = 5;

// Opens the file at `path` for reading and looks at it. Looks before opening too: a FIFO or a
// device is never opened, so nothing can block.
int openRegularFile(const QByteArray &path, struct stat &status)
{
    struct stat looked = {};
    if (::stat(path.constData(), &looked) != 0 || !S_ISREG(looked.st_mode))
        cannotOpen(path);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd >= 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        return fd;
    if (fd >= 0)
        ::close(fd);
    cannotOpen(path);
}

// Up to `most` bytes from the file, fewer where it ends.
QByteArray readUpTo(int fd, qsizetype most, const QByteArray &path)
{
    QByteArray bytes(most, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < most) {
        const ssize_t n = ::read(fd, bytes.data() + filled, static_cast<size_t>(most - filled));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            cannotOpen(path);
        }
        filled += n;
    }
    bytes.truncate(filled);
    return bytes;
}

// The bytes of the file, when it held still while it was read; nothing when it did not, and
// what was read may be part of one version and part of another.
std::optional<QByteArray> readOneVersion(const QByteArray &path)
{
    struct stat before = {};
    const FileDescriptor fd(openRegularFile(path, before));
    if (before.st_size > maxInfoTextBytes)
        tooLarge();

    if (mayBeBeingWritten(lastWritten(before), std::chrono::system_clock::now())) {
        std::this_thread::sleep_for(infoTextSettleTime);
        struct stat later = {};
        if (::fstat(fd.get(), &later) != 0 || !sameVersion(before, later))
            return std::nullopt;
    }
    // One byte more than the size seen tells a file that grew while it was read.
    QByteArray bytes = readUpTo(fd.get(), static_cast<qsizetype>(before.st_size) + 1, path);
    struct stat after = {};
    if (::fstat(fd.get(), &after) != 0)
        cannotOpen(path);
    if (bytes.size() != before.st_size || !sameVersion(before, after))
        return std::nullopt;
    return bytes;
}

// The bytes of one version of the file.
QByteArray readAll(const QByteArray &path)
{
    for (int tries = 0; tries < readTries; ++tries) {
        if (std::optional<QByteArray> bytes = readOneVersion(path))
            return *std::move(bytes);
    }
    cannotOpen(path);
}

// Whether `bytes` hold a valid UTF-8 sequence of two bytes or more.
bool hasUtf8Sequence(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length > 0 && i + length <= bytes.size() && bytes.sliced(i, length).isValidUtf8())
            return true;
    }
    return false;
}

} // namespace

bool mayBeBeingWritten(
    std::chrono::system_clock::time_point written, std::chrono::system_clock::time_point now)
{
    return written <= now && now - written < std::chrono::seconds(1);
}

QString readInfoText(const QByteArray &path)
{
    return decodeInfoText(readAll(path));
}

QString decodeInfoText(QByteArrayView bytes)
{
    QString text;
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        // The byte order mark says which UTF-16; the decoder reads it and drops it.
        QStringDecoder utf16(QStringDecoder::Utf16);
        text = utf16.decode(bytes);
    } else {
        // Stateless: a sequence left unfinished at the end is a stray byte too, not a rest kept
        // for more bytes to come. Text that is UTF-8 but for a few stray bytes stays UTF-8;
        // Windows-1252 text has letters above 0x7F that seldom happen to form a sequence.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError() && !hasUtf8Sequence(bytes))
            text = fromWindows1252(bytes);
    }

    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    // A NUL would end the text in some display paths; show it as a replacement mark.
    text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}
