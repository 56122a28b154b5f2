#pragma once

#include "model/Windows1252.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>

namespace keelwise {

// A fixed-width, blank-padded text field of Windows-1252 bytes with no
// terminator, exactly as it is stored in files.
template <std::size_t N>
class FixedText {
public:
    static constexpr std::size_t Width = N;

    FixedText() { bytes_.fill(' '); }
    explicit FixedText(const QString& text) : FixedText() { setText(text); }

    // The text without its padding blanks.
    QString text() const
    {
        std::size_t length = N;
        while (length > 0 && bytes_[length - 1] == ' ')
            --length;
        return fromWindows1252(QByteArrayView(bytes_.data(), qsizetype(length)));
    }

    // Stores the text cut to the field width and padded with blanks.
    void setText(const QString& text) { setRaw(toWindows1252(text)); }

    // The bytes as stored, padding included.
    QByteArray raw() const { return QByteArray(bytes_.data(), qsizetype(N)); }

    void setRaw(QByteArrayView raw)
    {
        bytes_.fill(' ');
        std::copy_n(raw.data(), std::min<std::size_t>(N, std::size_t(raw.size())), bytes_.begin());
    }

    const std::array<char, N>& bytes() const { return bytes_; }
    std::array<char, N>& bytes() { return bytes_; }

    bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> bytes_;
};

}  // namespace keelwise
