// Reading an info text file for the memo of a quiz page.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>

// The most a memo holds: 64 KiB, a hundred times the longest info text. What limits it is the
// time the memo takes to show its worst text, one line without a space or one letter with
// every other character a combining mark on it (bench/memo: well under 100 ms for 64 KiB of
// either). The limit can rise as far as that worst case stays well under 100 ms on the slowest
// machine it runs on.
inline constexpr qint64 maxInfoTextBytes = 64 * 1024;

// How long a file written a moment ago must be seen to hold still before it is read. It may
// still be being written: a program saving it may be between truncating it and writing it, or
// between two parts, and what is there meanwhile holds still as long as the program waits for
// its turn or for the disk (tens of milliseconds on a busy machine).
inline constexpr std::chrono::milliseconds infoTextSettleTime(100);

// Whether a file last written at `written` may still be being written at `now`: when it was
// written within the last second. The time a file system stamps on a write may lag the clock
// by a tick, and by much more on a virtual machine whose processor was held up, so only a time
// well in the past tells a file that nobody is writing now. A time ahead of the clock (a file
// from a machine whose clock was ahead) tells nothing about now; such a file is read at once,
// and a change while it is read is caught all the same.
[[nodiscard]] bool mayBeBeingWritten(
    std::chrono::system_clock::time_point written, std::chrono::system_clock::time_point now);

// The text of the file at `path` as the memo shows it: decoded by decodeInfoText(). `path` is
// the file's name as the file system has it: bytes, which need not be valid UTF-8.
// The bytes are one version of the file: one that mayBeBeingWritten() is read only once it has
// held still for infoTextSettleTime, and one that changed while it was read is read again, up
// to five times in all.
// Throws InfoTextError: "Cannot open file <path>" when the path is not a readable regular file
// or it never held still, "Text exceeds memo capacity" when it is larger than
// maxInfoTextBytes.
[[nodiscard]] QString readInfoText(const QByteArray &path);

// The bytes of an info text as lines joined with '\n' (CR LF, CR and LF each end a line).
// UTF-16 when they begin with its byte order mark; otherwise UTF-8 (with or without a byte
// order mark), each byte that fits in no sequence showing as U+FFFD; but Windows-1252 when
// they are not valid UTF-8 and hold no valid sequence of two or more bytes.
[[nodiscard]] QString decodeInfoText(QByteArrayView bytes);
