#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace keelwise {

// Hex fields as the simulated exchange accepts them: digits of either case
// and nothing else. Unlike the program's tolerant reading, a stray character
// makes the whole field invalid, so a damaged command is refused rather than
// stored with wrong bytes.

inline int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One to seven digits.
inline std::optional<int> strictHexValue(QByteArrayView field)
{
    if (field.isEmpty() || field.size() > 7)
        return std::nullopt;
    int value = 0;
    for (const char c : field) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// Two digits per byte.
inline std::optional<QByteArray> strictHexBytes(QByteArrayView digits)
{
    if (digits.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(digits.size() / 2);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int high = hexDigitValue(digits[i]);
        const int low = hexDigitValue(digits[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += char(high << 4 | low);
    }
    return bytes;
}

}  // namespace keelwise
