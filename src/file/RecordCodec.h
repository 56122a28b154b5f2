#pragma once

#include "model/Records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace keelwise {

// Stored byte layout of the records: field by field, integers as 16-bit
// little-endian two's complement, texts as their fixed-width bytes, nothing
// between fields.

inline void appendInt16(QByteArray& out, std::int16_t value)
{
    const auto u = std::uint16_t(value);
    out.append(char(u & 0xFF));
    out.append(char(u >> 8));
}

// The int16 at `offset`, which must leave two bytes.
inline std::int16_t int16At(QByteArrayView bytes, qsizetype offset)
{
    const auto lo = std::uint8_t(bytes[offset]);
    const auto hi = std::uint8_t(bytes[offset + 1]);
    return std::int16_t(std::uint16_t(lo | (hi << 8)));
}

namespace detail {

class FieldWriter {
public:
    explicit FieldWriter(QByteArray& out) : out_(out) {}

    void operator()(const char*, std::int16_t value) { appendInt16(out_, value); }
    template <std::size_t N>
    void operator()(const char* name, const std::array<std::int16_t, N>& values)
    {
        for (std::int16_t v : values)
            (*this)(name, v);
    }
    template <std::size_t N>
    void operator()(const char*, const FixedText<N>& text)
    {
        out_.append(text.bytes().data(), qsizetype(N));
    }

private:
    QByteArray& out_;
};

class FieldReader {
public:
    explicit FieldReader(QByteArrayView in) : in_(in) {}

    void operator()(const char*, std::int16_t& value)
    {
        value = int16At(in_, pos_);
        pos_ += 2;
    }
    template <std::size_t N>
    void operator()(const char* name, std::array<std::int16_t, N>& values)
    {
        for (std::int16_t& v : values)
            (*this)(name, v);
    }
    template <std::size_t N>
    void operator()(const char*, FixedText<N>& text)
    {
        text.setRaw(in_.sliced(pos_, qsizetype(N)));
        pos_ += qsizetype(N);
    }

private:
    QByteArrayView in_;
    qsizetype pos_ = 0;
};

}  // namespace detail

template <ConfigRecord R>
void appendRecord(QByteArray& out, const R& record)
{
    forEachField(record, detail::FieldWriter(out));
}

template <ConfigRecord R>
QByteArray encodeRecord(const R& record)
{
    QByteArray out;
    out.reserve(R::Size);
    appendRecord(out, record);
    return out;
}

// Reads a record from the first R::Size bytes of `bytes`, which must hold
// at least that many.
template <ConfigRecord R>
R decodeRecord(QByteArrayView bytes)
{
    Q_ASSERT(bytes.size() >= R::Size);
    R record;
    forEachField(record, detail::FieldReader(bytes));
    return record;
}

}  // namespace keelwise
