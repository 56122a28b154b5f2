// The line log: PIN codes masked in the lines that carry a PIN image,
// characters shown visibly, received characters logged in lines.
#include "link/LineLog.h"
#include "link/LineFormat.h"
#include "link/RecordImages.h"
#include "support/Fixtures.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace keelwise {
namespace {

// The hex text of record `record`'s PIN image (code 2468 goes out as 6824).
QByteArray pinImageHex(int record)
{
    Configuration config = fixtures::newConfiguration(3, 1);
    config.Pins[std::size_t(record)].Enabled = FlagOn;
    // The two digit pairs differ, so their order shows: 2468 goes out with the pair 68 before 24.
    config.Pins[std::size_t(record)].PinCode = 2468;
    return hexDigits(pinImage(config, record));
}

TEST(LineLogTest, MasksThePinCodeInPinWritesAndReadRepliesOnly)
{
    Configuration config = fixtures::newConfiguration(3, 1);
    // writeCommand takes the image as bytes, so the hex text is turned back first; the read reply
    // below is put together as text and takes the hex as it is.
    const QByteArray pinWrite = writeCommand(WireSection::Pins, 3, QByteArray::fromHex(pinImageHex(3)));
    // Without $6824 in the command the replace below would change nothing and the case would
    // expect an unmasked line, so the test stops here instead.
    ASSERT_TRUE(pinWrite.contains("$6824"));
    const QByteArray pinReply = "!0404009030$" + pinImageHex(3);
    const QByteArray extensionWrite = writeCommand(WireSection::Extensions, 1, extensionImage(config, 1));
    // The digits alone don't decide the masking: the extension read reply also has $6824 and stays
    // as it is. The reply cut short after 68 gets two stars, one for each digit that arrived.
    const struct {
        const char* name;
        QByteArray line;
        QByteArray expected;
    } cases[] = {
        {"PIN write", pinWrite, QByteArray(pinWrite).replace("$6824", "$****")},
        {"PIN read reply", pinReply, QByteArray(pinReply).replace("$6824", "$****")},
        {"PIN read reply cut short", "!0404009030$68", "!0404009030$**"},
        {"PIN read command", recordReadCommand(WireSection::Pins, 3), recordReadCommand(WireSection::Pins, 3)},
        {"PIN write acknowledged", "!05040090\r", "!05040090\r"},
        {"extension write", extensionWrite, extensionWrite},
        {"extension read reply", "!0401000040$6824", "!0401000040$6824"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maskPinCode(c.line), c.expected) << c.name;
        EXPECT_EQ(maskPinCode(c.line).size(), c.line.size()) << c.name;
    }
}

TEST(LineLogTest, ShowsControlCharactersVisibly)
{
    // A backslash is doubled, so that a received backslash followed by r can't be taken for a
    // carriage return. The last case gives its length of 7 because the zero byte would otherwise
    // end the text after the a.
    const struct {
        QByteArray chars;
        QByteArray shown;
    } cases[] = {
        {"%00$:\r", "%00$:\\r"},
        {"\n!00HC-25\r", "\\n!00HC-25\\r"},
        {QByteArray("a\0b\x1b\xff\\\t", 7), "a\\x00b\\x1B\\xFF\\\\\\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(visibleChars(c.chars), c.shown) << c.chars.toStdString();
}

TEST(LineLogTest, LogsReceivedCharactersInLinesEndingAtCarriageReturn)
{
    LineLog log;
    log.keepInMemory();
    log.sent("%00$:\r");
    // The pieces break in the middle of lines: !00H is finished by C-25 and its carriage return,
    // and the !F at the end of that piece by the E of the next.
    log.received("!00H");
    log.received("C-25\r!F");
    log.received("E\r!05");
    log.event({TransferDriver::Event::Kind::ReplyTimedOut, QStringLiteral("2000")});
    log.event({TransferDriver::Event::Kind::RunEnded, {}, TransferOutcome::NotResponding});

    const QStringList lines = QString::fromUtf8(log.contents()).split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected = {
        QStringLiteral("> %00$:\\r"),
        QStringLiteral("< !00HC-25\\r"),
        QStringLiteral("< !FE\\r"),
        QStringLiteral("! time-out: no reply within 2000 ms"),
        // The unfinished line is logged when the run ends, before its end.
        QStringLiteral("< !05"),
        QStringLiteral("! run ended: the exchange is not responding"),
    };
    ASSERT_EQ(lines.size(), expected.size()) << log.contents().toStdString();
    const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d [<>!] "));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(stamp.match(lines[i]).hasMatch()) << lines[i].toStdString();
        // The stamp takes 12 characters and a blank, as in 12:34:56.789, so the text from position
        // 13 starts with the mark.
        EXPECT_EQ(lines[i].mid(13), expected[i]);
    }
}

}  // namespace
}  // namespace keelwise
