/*
 * Turns the fields of the five record tables into CSV cells and back. A column joins a heading
 * with two functions: one writes the cell from a record, the other reads a cell into a record and
 * returns an empty string, or the reason why the cell is refused. Small templates build most
 * columns from a pointer to the field, and the lists at the end put them in order for each table.
 * A refused cell leaves its field as it was. Where a column limits its numbers, the number already
 * stored is still accepted, so an exported row can be read back into the same record.
 */
#include "csv/TableColumns.h"

#include "model/BuiltinTables.h"
#include "model/ClassRules.h"
#include "model/PinEntryRules.h"
#include "model/RecordTexts.h"
#include "model/Windows1252.h"

#include <QRegularExpression>
#include <array>

namespace keelwise {

namespace {

// The words flagColumn writes. flagCell must go on accepting both, or exported flags could not be
// read back.
const QString Yes = QStringLiteral("Yes");
const QString No = QStringLiteral("No");

// Lists in a cell: numbers and digits apart by blanks (commas and
// semicolons are taken too); names apart by semicolons.
QStringList listItems(const QString& cell)
{
    // Empty parts are dropped, so an empty cell gives an empty list and "201,,203" gives two
    // items, not three. A gap in a member list therefore has to be written as 0.
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    return cell.split(separators, Qt::SkipEmptyParts);
}

QStringList nameItems(const QString& cell)
{
    // Blanks do not separate here, because a name may consist of several words. A trailing
    // semicolon adds no item.
    QStringList items;
    for (const QString& item : cell.split(QLatin1Char(';'))) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items << trimmed;
    }
    return items;
}

// Nothing comes back for text that is no whole number or that does not fit a 16-bit field: "12.5",
// "40000" and an empty cell all fail. The callers rely on this range when they cast the result to
// std::int16_t.
std::optional<int> integerCell(const QString& cell)
{
    bool ok = false;
    const int value = cell.trimmed().toInt(&ok);
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return value;
}

// A flag set from the cell: one that keeps its on/off state keeps its
// stored value; a changed one is stored as the editors store it.
void setFlag(std::int16_t& flag, bool on)
{
    // A flag obtained as 1 stays 1 when the cell says Yes, so importing an unchanged table does
    // not alter the record.
    if (isOn(flag) != on)
        flag = on ? FlagOn : FlagOff;
}

// Accepts the usual words in any case, and both stored forms of on, 1 and -1. An empty cell is
// neither on nor off: it gives nothing, and the column refuses it instead of switching the flag
// off.
std::optional<bool> flagCell(const QString& cell)
{
    const QString word = cell.trimmed().toLower();
    if (word == QLatin1String("yes") || word == QLatin1String("on") || word == QLatin1String("true")
        || word == QLatin1String("1") || word == QLatin1String("-1"))
        return true;
    if (word == QLatin1String("no") || word == QLatin1String("off") || word == QLatin1String("false")
        || word == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString outOfRange(int low, int high)
{
    return QStringLiteral("must be a number from %1 to %2").arg(low).arg(high);
}

// The limits in the message come from the configuration being filled, so they follow its own
// number range.
QString invalidExtNo(const Configuration& config, const QString& what)
{
    return QStringLiteral("%1 is not a valid extension number (%2..%3)")
        .arg(what)
        .arg(config.System.MinExtNo)
        .arg(config.System.MaxExtNo);
}

// A pointer to a 16-bit field of record type R, which lets one template serve the same kind of
// field in different tables.
template <typename R>
using Member = std::int16_t R::*;

// For numbers that are carried through without a check of their meaning: whatever fits 16 bits is
// stored, negative values included.
template <typename R>
CsvColumn<R> integerColumn(const char* name, Member<R> field)
{
    return {QString::fromLatin1(name),
            [field](const R& r, const Configuration&) { return QString::number(r.*field); },
            [field](R& r, const QString& cell, const Configuration&) -> QString {
                const std::optional<int> value = integerCell(cell);
                if (!value)
                    return outOfRange(-32768, 32767);
                r.*field = std::int16_t(*value);
                return {};
            }};
}

// Like integerColumn, but a new value must lie from low to high, both included.
template <typename R>
CsvColumn<R> rangedColumn(const char* name, Member<R> field, int low, int high)
{
    return {QString::fromLatin1(name),
            [field](const R& r, const Configuration&) { return QString::number(r.*field); },
            [field, low, high](R& r, const QString& cell, const Configuration&) -> QString {
                const std::optional<int> value = integerCell(cell);
                // This test comes before the range test so that a stored value outside the range
                // can be read back. With a range starting at 1, a cell "0" passes for a record
                // that holds 0 and is refused for one that holds 5.
                if (value && *value == r.*field)
                    return {};
                if (!value || *value < low || *value > high)
                    return outOfRange(low, high);
                r.*field = std::int16_t(*value);
                return {};
            }};
}

// An extension number; `noneAllowed` lets an empty cell or 0 mean none.
template <typename R>
CsvColumn<R> extNoColumn(const char* name, Member<R> field, bool noneAllowed)
{
    return {QString::fromLatin1(name),
            [field](const R& r, const Configuration&) { return QString::number(r.*field); },
            [field, noneAllowed](R& r, const QString& cell, const Configuration& config) -> QString {
                const QString text = cell.trimmed();
                // Without noneAllowed an empty cell goes on to integerCell, which gives nothing
                // for it, and is refused below.
                if (noneAllowed && text.isEmpty()) {
                    r.*field = 0;
                    return {};
                }
                const std::optional<int> value = integerCell(text);
                // The stored number passes even when it is not valid in this configuration, so a
                // row with an old number can still be imported for its other cells. Any other
                // number must be valid, or 0 where none is allowed.
                if (value && (*value == r.*field || (noneAllowed && *value == 0) || config.isValidExtNo(*value))) {
                    r.*field = std::int16_t(*value);
                    return {};
                }
                return invalidExtNo(config, QStringLiteral("'%1'").arg(text));
            }};
}

// The cell is taken as it stands, without trimming, so blanks at either end count as part of the
// text and towards its length.
template <typename R, std::size_t N>
CsvColumn<R> textColumn(const char* name, FixedText<N> R::*field)
{
    return {QString::fromLatin1(name),
            [field](const R& r, const Configuration&) { return (r.*field).text(); },
            [field](R& r, const QString& cell, const Configuration&) -> QString {
                // Equal text returns before setText, which leaves the stored bytes untouched,
                // padding included.
                if (cell == (r.*field).text())
                    return {};
                // The text is converted and back again: a character that Windows-1252 lacks does
                // not survive the round trip, and the comparison finds it. This has to come before
                // the length test, so that the reason given is the right one.
                const QByteArray bytes = toWindows1252(cell);
                if (fromWindows1252(bytes) != cell)
                    return QStringLiteral("holds a character that the exchange cannot store");
                // Windows-1252 takes one byte for each character, so the byte count can be
                // compared with the field's N characters.
                if (bytes.size() > qsizetype(N))
                    return QStringLiteral("is longer than %1 characters").arg(N);
                (r.*field).setText(cell);
                return {};
            }};
}

// A single flag, written as Yes or No. Reading goes through setFlag, so a flag that is already on
// keeps the value it holds.
template <typename R>
CsvColumn<R> flagColumn(const char* name, Member<R> field)
{
    return {QString::fromLatin1(name),
            [field](const R& r, const Configuration&) { return isOn(r.*field) ? Yes : No; },
            [field](R& r, const QString& cell, const Configuration&) -> QString {
                const std::optional<bool> on = flagCell(cell);
                if (!on)
                    return QStringLiteral("must be Yes or No");
                setFlag(r.*field, *on);
                return {};
            }};
}

// One of a list of names (group type, dial type, fax gain), stored as its
// index. A stored value outside the list is written as its number and
// reads back as itself.
template <typename R>
CsvColumn<R> choiceColumn(const char* name, Member<R> field, std::function<QStringList()> names)
{
    // Both functions hold their own copy of names and call it for each cell, so the list is never
    // kept between cells.
    return {QString::fromLatin1(name),
            [field, names](const R& r, const Configuration&) {
                const QStringList list = names();
                const int value = r.*field;
                // The index is checked because a record may hold any number: with three names, 1
                // is written as the second name, but 7 as "7".
                return value >= 0 && value < list.size() ? list.at(value) : QString::number(value);
            },
            [field, names](R& r, const QString& cell, const Configuration&) -> QString {
                const QStringList list = names();
                const QString text = cell.trimmed();
                // Names are tried before numbers, in any case, and the first match wins. Its place
                // in the list is the stored value, so reordering a list changes what existing
                // records mean.
                for (int i = 0; i < list.size(); ++i) {
                    if (list.at(i).compare(text, Qt::CaseInsensitive) == 0) {
                        r.*field = std::int16_t(i);
                        return {};
                    }
                }
                // A number is no substitute for a name: "7" passes only when the record already
                // holds 7, which is what the writer produces for a value outside the list.
                if (const std::optional<int> value = integerCell(text); value && *value == r.*field)
                    return {};
                return QStringLiteral("is not one of: %1").arg(list.join(QStringLiteral(", ")));
            }};
}

// Flags of an array named one by one; the cell lists the names of those
// that are on. Elements without a name are kept.
template <typename R, std::size_t N>
CsvColumn<R> namedFlagsColumn(const char* name, std::array<std::int16_t, N> R::*field, QStringList names)
{
    // Name i belongs to element i of the array, so there must not be more names than elements. A
    // name must not hold a semicolon either, since nameItems would split it on the way back.
    return {QString::fromLatin1(name),
            [field, names](const R& r, const Configuration&) {
                QStringList on;
                for (int i = 0; i < names.size(); ++i) {
                    if (isOn((r.*field)[std::size_t(i)]))
                        on << names.at(i);
                }
                return on.join(QStringLiteral("; "));
            },
            [field, names](R& r, const QString& cell, const Configuration&) -> QString {
                // The cell is the whole list: a name missing from it is switched off, and an empty
                // cell switches off every named flag. The wanted states are collected here first,
                // so that an unknown name further on returns before the record has changed.
                std::vector<bool> on(std::size_t(names.size()), false);
                for (const QString& item : nameItems(cell)) {
                    qsizetype found = -1;
                    for (qsizetype i = 0; i < names.size() && found < 0; ++i) {
                        if (names.at(i).compare(item, Qt::CaseInsensitive) == 0)
                            found = i;
                    }
                    if (found < 0)
                        return QStringLiteral("'%1' is not one of: %2").arg(item, names.join(QStringLiteral("; ")));
                    on[std::size_t(found)] = true;
                }
                // The loop runs over the names, not the array, which is what keeps the elements
                // without a name. setFlag writes only those whose state differs.
                for (std::size_t i = 0; i < on.size(); ++i)
                    setFlag((r.*field)[i], on[i]);
                return {};
            }};
}

// Access digits: element k stands for the digit k + firstDigit; the cell
// lists the digits that are on.
template <typename R, std::size_t N>
CsvColumn<R> accessDigitsColumn(const char* name, std::array<std::int16_t, N> R::*field, int firstDigit)
{
    // The array must have at least AccessDigitBoxCount elements. Elements after those are neither
    // written to the cell nor changed by reading one.
    return {QString::fromLatin1(name),
            [field, firstDigit](const R& r, const Configuration&) {
                return accessDigits(std::span(r.*field).first(AccessDigitBoxCount), firstDigit)
                    .join(QLatin1Char(' '));
            },
            [field, firstDigit](R& r, const QString& cell, const Configuration&) -> QString {
                // The digits that are on, gathered before the record is touched, so a bad item
                // leaves all flags alone. Order and repeats do not matter. If firstDigit is 5, the
                // item "7" sets element 2.
                std::array<bool, AccessDigitBoxCount> on{};
                const int lastDigit = firstDigit + AccessDigitBoxCount - 1;
                for (const QString& item : listItems(cell)) {
                    bool ok = false;
                    const int digit = item.toInt(&ok);
                    if (!ok || digit < firstDigit || digit > lastDigit)
                        return QStringLiteral("'%1' is not an access digit (%2..%3)")
                            .arg(item)
                            .arg(firstDigit)
                            .arg(lastDigit);
                    on[std::size_t(digit - firstDigit)] = true;
                }
                // Digits not listed are switched off, so an empty cell clears every box.
                for (std::size_t k = 0; k < on.size(); ++k)
                    setFlag((r.*field)[k], on[k]);
                return {};
            }};
}

// Members 1..7 as extension numbers; empty entries inside the list are
// written as 0 so that each member keeps its place, trailing ones are left
// out. Elements 0 and 8 are kept.
template <typename R>
CsvColumn<R> membersColumn(const char* name, std::array<std::int16_t, 9> R::*field)
{
    return {QString::fromLatin1(name),
            [field](const R& r, const Configuration&) {
                // Finds the last member in use, where the list ends. Members 201, 0, 203 and then
                // zeros give last = 3 and the cell "201 0 203"; with no member at all, last stays
                // 0 and the cell is empty.
                int last = 0;
                for (int i = FirstMember; i <= LastMember; ++i) {
                    if ((r.*field)[std::size_t(i)] != 0)
                        last = i;
                }
                QStringList members;
                for (int i = FirstMember; i <= last; ++i)
                    members << QString::number((r.*field)[std::size_t(i)]);
                return members.join(QLatin1Char(' '));
            },
            [field](R& r, const QString& cell, const Configuration& config) -> QString {
                const QStringList items = listItems(cell);
                // FirstMember is 1, so LastMember is also the number of places. Zeros written to
                // hold a place count as items.
                if (items.size() > LastMember)
                    return QStringLiteral("holds more than %1 members").arg(LastMember);
                // Works on a copy: an invalid item halfway leaves the record's members as they
                // were, and elements 0 and 8 come along unchanged.
                std::array<std::int16_t, 9> members = r.*field;
                for (int i = FirstMember; i <= LastMember; ++i) {
                    const qsizetype item = i - FirstMember;
                    // Places after the end of the list are cleared, so a shorter list removes
                    // members and an empty cell removes them all.
                    if (item >= items.size()) {
                        members[std::size_t(i)] = 0;
                        continue;
                    }
                    const std::optional<int> value = integerCell(items.at(item));
                    // A number that is no longer valid passes only in the place where the record
                    // already holds it; moved to another place, it is refused.
                    if (!value
                        || (*value != 0 && *value != (r.*field)[std::size_t(i)] && !config.isValidExtNo(*value)))
                        return invalidExtNo(config, QStringLiteral("member '%1'").arg(items.at(item)));
                    members[std::size_t(i)] = std::int16_t(*value);
                }
                r.*field = members;
                return {};
            }};
}

CsvColumn<ExtensionRecord> classColumn()
{
    return {QStringLiteral("ClassOfService"),
            [](const ExtensionRecord& r, const Configuration& config) {
                // A class without a name to show is written as its number, which the reader takes
                // back below.
                return classNameShown(config, r.ClassOfService).value_or(QString::number(r.ClassOfService));
            },
            [](ExtensionRecord& r, const QString& cell, const Configuration& config) -> QString {
                const QString text = cell.trimmed();
                // The name is looked up in the configuration being filled, so its classes must
                // already be the ones the table refers to.
                if (const std::optional<int> named = classNamed(config, text, r.ClassOfService)) {
                    r.ClassOfService = std::int16_t(*named);
                    return {};
                }
                // A bare number that names no class is accepted only when the record holds it
                // already. This column cannot be used to set a class by an unknown number.
                if (const std::optional<int> value = integerCell(text); value && *value == r.ClassOfService)
                    return {};
                return QStringLiteral("'%1' is not a class of this configuration").arg(text);
            }};
}

CsvColumn<PinRecord> pinCodeColumn()
{
    return {QStringLiteral("PinCode"),
            [](const PinRecord& r, const Configuration&) { return pinCodeText(r.PinCode); },
            [](PinRecord& r, const QString& cell, const Configuration&) -> QString {
                const std::optional<int> value = integerCell(cell);
                // An obtained configuration's inactive PINs go through a CSV
                // file into any configuration.
                if (value && (*value == r.PinCode || *value == ObtainedInactivePinCode)) {
                    // The stored code and the one that marks an obtained inactive PIN are let
                    // through before the range test below, which accepts only 0 and four-digit
                    // codes.
                    r.PinCode = std::int16_t(*value);
                    return {};
                }
                // The cell is read as a number, so leading zeros are lost: "0042" becomes 42 and
                // is refused, as are 999 and 10000.
                if (!value || !(*value == 0 || (*value >= 1000 && *value <= 9999)))
                    return QStringLiteral("must be a PIN from 1000 to 9999 (0 for none)");
                r.PinCode = std::int16_t(*value);
                return {};
            }};
}

// The PIN editor's access letters E, P and T.
CsvColumn<PinRecord> pinAccessColumn()
{
    return {QStringLiteral("Features"),
            [](const PinRecord& r, const Configuration&) { return pinAccessLetters(r.Features); },
            [](PinRecord& r, const QString& cell, const Configuration&) -> QString {
                int bits = 0;
                // The bits that have a letter. Features may hold others, which the cell cannot
                // show.
                int known = 0;
                for (const PinAccessWords& words : pinAccessWords())
                    known |= words.bit;
                // Letters may come in any order and case, repeated or with blanks between them. An
                // empty cell means no access and leaves bits at 0.
                for (const QChar c : cell.trimmed().toUpper()) {
                    if (const std::optional<std::int16_t> bit = pinAccessBitOf(c))
                        bits |= *bit;
                    else if (!c.isSpace())
                        return QStringLiteral("may hold only the letters E, P and T");
                }
                // Only the bits with a letter are compared, so an unchanged cell keeps the others
                // too. A changed cell stores the letters' bits alone. If the letters had bits 1, 2
                // and 4, a stored 9 would stay 9 for a cell worth 1 (9 & 7 = 1), but become 3 for
                // a cell worth 3.
                if ((r.Features & known) != bits)
                    r.Features = std::int16_t(bits);
                return {};
            }};
}

QStringList extensionFeatureList()
{
    // Copies the names into the list type that namedFlagsColumn takes, in their order, since the
    // position of a name selects the flag.
    QStringList names;
    for (const QString& name : extensionFeatureNames())
        names << name;
    return names;
}

}  // namespace

QString csvTableName(CsvTable table)
{
    // There is no default case, so a compiler that checks enum switches can point out a table
    // added later. Classes leaves the switch, and the return below serves it, which gives the
    // function a result on every path.
    switch (table) {
    case CsvTable::Extensions:
        return sectionWord(RecordSection::Extensions);
    case CsvTable::TieLines:
        return sectionWord(RecordSection::TieLines);
    case CsvTable::PaLines:
        return sectionWord(RecordSection::PaLines);
    case CsvTable::Pins:
        return sectionWord(RecordSection::Pins);
    case CsvTable::Classes:
        break;
    }
    return sectionWord(RecordSection::Classes);
}

std::optional<CsvTable> csvTableFromName(const QString& name)
{
    // Compares with what csvTableName returns, in any case, so the two stay in step. An unknown
    // name gives nothing.
    for (CsvTable table : AllCsvTables) {
        if (csvTableName(table).compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return std::nullopt;
}

QString csvTableNameList()
{
    // Built from the same tables that csvTableFromName searches, so the names listed are the names
    // it accepts.
    QStringList names;
    for (CsvTable table : AllCsvTables)
        names << csvTableName(table);
    return names.join(QStringLiteral(", "));
}

// The title is for display only; csvTableFromName looks for the names from csvTableName, not for
// these.
QString csvTableTitle(CsvTable table)
{
    switch (table) {
    case CsvTable::Extensions:
        return QStringLiteral("Extensions");
    case CsvTable::TieLines:
        return QStringLiteral("Tie lines");
    case CsvTable::PaLines:
        return QStringLiteral("PA lines");
    case CsvTable::Pins:
        return QStringLiteral("PIN IDs");
    case CsvTable::Classes:
        break;
    }
    return QStringLiteral("Classes of service");
}

const std::vector<CsvColumn<ExtensionRecord>>& extensionColumns()
{
    using R = ExtensionRecord;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. An extension must have a number, hence false for ExtNo, while an empty member
    // list is allowed.
    static const std::vector<CsvColumn<R>> columns{
        textColumn("Name", &R::Name),
        extNoColumn("ExtNo", &R::ExtNo, false),
        classColumn(),
        namedFlagsColumn("Features", &R::Features, extensionFeatureList()),
        choiceColumn("GroupType", &R::GroupType, [] { return groupKindNames(); }),
        membersColumn("GroupMembers", &R::GroupMembers),
        flagColumn("PickUpEnabled", &R::PickUpEnabled),
        membersColumn("PickUpMembers", &R::PickUpMembers),
        rangedColumn("PinId", &R::PinId, 1, Configuration::PinCount),
        integerColumn("ExchangeData1", &R::ExchangeData1),
        integerColumn("ExchangeData2", &R::ExchangeData2),
        integerColumn("ExchangeData3", &R::ExchangeData3),
        integerColumn("ExchangeData4", &R::ExchangeData4),
        integerColumn("ExchangeData5", &R::ExchangeData5),
    };
    return columns;
}

const std::vector<CsvColumn<TieLineRecord>>& tieLineColumns()
{
    using R = TieLineRecord;
    // The three extension numbers may be empty or 0, for a line that rings no extension there.
    // ClassOfService is a plain number here, not a class name as in the extensions table.
    static const std::vector<CsvColumn<R>> columns{
        textColumn("Name", &R::Name),
        extNoColumn("IncomingExt1", &R::IncomingExt1, true),
        extNoColumn("IncomingExt2", &R::IncomingExt2, true),
        extNoColumn("FaxExt", &R::FaxExt, true),
        integerColumn("ClassOfService", &R::ClassOfService),
        namedFlagsColumn("Features", &R::Features, tieFeatureNames()),
        accessDigitsColumn("AccessDigits", &R::AccessDigits, TieFirstAccessDigit),
        choiceColumn("GroupType", &R::GroupType, [] { return groupKindNames(); }),
        membersColumn("GroupMembers", &R::GroupMembers),
        integerColumn("ExchangeData1", &R::ExchangeData1),
        integerColumn("ExchangeData2", &R::ExchangeData2),
        integerColumn("ExchangeData3", &R::ExchangeData3),
        integerColumn("TieData1", &R::TieData1),
        integerColumn("TieData2", &R::TieData2),
        integerColumn("TieData3", &R::TieData3),
        integerColumn("LineData", &R::LineData),
        choiceColumn("DialType", &R::DialType, [] { return dialTypeNames(); }),
        integerColumn("ExchangeData5", &R::ExchangeData5),
        choiceColumn("FaxGain", &R::FaxGain, faxGainTexts),
    };
    return columns;
}

const std::vector<CsvColumn<PaLineRecord>>& paLineColumns()
{
    using R = PaLineRecord;
    // Enabled is a flag field of its own here, not one of a list of features. The digits count
    // from PaFirstAccessDigit, which need not be where the tie lines start.
    static const std::vector<CsvColumn<R>> columns{
        textColumn("Name", &R::Name),
        flagColumn("Enabled", &R::Enabled),
        accessDigitsColumn("AccessDigits", &R::AccessDigits, PaFirstAccessDigit),
        integerColumn("ExchangeData1", &R::ExchangeData1),
        integerColumn("ExchangeData2", &R::ExchangeData2),
        integerColumn("ExchangeData3", &R::ExchangeData3),
        integerColumn("LineData", &R::LineData),
    };
    return columns;
}

const std::vector<CsvColumn<PinRecord>>& pinColumns()
{
    using R = PinRecord;
    // Columns are read one at a time, so the PinCode check does not depend on Enabled: a code is
    // held to the same rules for a PIN that is switched off.
    static const std::vector<CsvColumn<R>> columns{
        textColumn("Name", &R::Name),
        pinCodeColumn(),
        pinAccessColumn(),
        flagColumn("Enabled", &R::Enabled),
    };
    return columns;
}

const std::vector<CsvColumn<ClassOfServiceRecord>>& classColumns()
{
    using R = ClassOfServiceRecord;
    // Takes the same feature names as the extensions table, so position i must mean the same
    // feature in both records.
    static const std::vector<CsvColumn<R>> columns{
        textColumn("Name", &R::Name),
        namedFlagsColumn("Features", &R::Features, extensionFeatureList()),
    };
    return columns;
}

}  // namespace keelwise
