// Reading an info text file for the memo of a quiz page.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>

// The most a memo holds: 64 KiB, a hundred times the longest info text. What limits it is the
// time the memo takes to show its worst text, one line without a space: with the places to
// break that readInfoText() marks, that time grows in step with the length (bench/memo: some
// 50 ms for 64 KiB on a 2-core machine, against 0.2 to 0.4 s without them). The limit can rise
// as far as that worst case stays well under 100 ms on the slowest machine it runs on.
inline constexpr qint64 maxInfoTextBytes = 64 * 1024;

// The longest run of characters without a place to break a line that readInfoText() leaves as
// it is. The memo breaks a word too long for its width where the line ends, but first looks
// for a place to break up to the word's end, on every line of it: time that grows with the
// square of the word's length. No word of a language comes near this length.
inline constexpr qsizetype maxUnbrokenRun = 256;

// How long a file written a moment ago must be seen to hold still before it is read. It may
// still be being written: a program saving it may be between truncating it and writing it, or
// between two parts, and what is there meanwhile holds still as long as the program waits for
// its turn or for the disk (tens of milliseconds on a busy machine).
inline constexpr std::chrono::milliseconds infoTextSettleTime(100);

// The text of the file at `path` as the memo shows it: decoded by decodeInfoText(), with a
// zero-width space between the characters of each run of more than maxUnbrokenRun characters
// that has no place to break a line, so that the memo lays it out in time proportional to its
// length and breaks it where its width ends, as it would anyway. `path` is the file's name as
// the file system has it: bytes, which need not be valid UTF-8.
// The bytes are one version of the file: one written within the last second is read only once
// it has held still for infoTextSettleTime, and one that changed while it was read is read
// again, up to five times in all.
// Throws InfoTextError: "Cannot open file <path>" when the path is not a readable regular file
// or it never held still, "Text exceeds memo capacity" when it is larger than
// maxInfoTextBytes.
[[nodiscard]] QString readInfoText(const QByteArray &path);

// The bytes of an info text as lines joined with '\n' (CR LF, CR and LF each end a line).
// UTF-16 when they begin with its byte order mark; otherwise UTF-8 (with or without a byte
// order mark), each byte that fits in no sequence showing as U+FFFD; but Windows-1252 when
// they are not valid UTF-8 and hold no valid sequence of two or more bytes.
[[nodiscard]] QString decodeInfoText(QByteArrayView bytes);
