/*
 * Translates stored field names into the captions a reader knows from the windows. Plain fields
 * are looked up in a caption table for their record kind, and array elements are worked out from
 * the array's name and the index. An empty caption means that there is none, and readableFieldName
 * then falls back to the stored name, so a field always has something to be called by.
 */
#include "compare/FieldNames.h"

#include "model/BuiltinTables.h"
#include "model/RecordTexts.h"

#include <QHash>

namespace keelwise {
namespace {

using Captions = QHash<QString, QString>;

// Fields that are no array, by record kind: the caption of the control that
// shows them.
const Captions& systemCaptions()
{
    // Built on the first call and kept for the rest of the run, which is why a reference can be
    // returned; the other caption tables work the same way. The keys must match the stored names
    // exactly, as a misspelt one would only make the stored name show up.
    static const Captions captions{
        {QStringLiteral("SlotCount"), QStringLiteral("System Size")},
        {QStringLiteral("ExtDigits"), QStringLiteral("Dial")},
        {QStringLiteral("LoggingFlags"), QStringLiteral("Logging")},
        {QStringLiteral("PinIdFlags"), QStringLiteral("Pin ID")},
        {QStringLiteral("ShipName"), QStringLiteral("Ship Name")},
        {QStringLiteral("ShipNotes"), QStringLiteral("Notes")},
    };
    return captions;
}

const Captions& extensionCaptions()
{
    // Only the plain fields belong here; features and group or pickup members are arrays and get
    // their captions from elementCaption.
    static const Captions captions{
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("ExtNo"), QStringLiteral("Ext No")},
        {QStringLiteral("ClassOfService"), QStringLiteral("Class of Service")},
        {QStringLiteral("GroupType"), QStringLiteral("Group")},
        {QStringLiteral("PickUpEnabled"), QStringLiteral("PickUp Group")},
        {QStringLiteral("PinId"), QStringLiteral("PIN ID")},
    };
    return captions;
}

const Captions& tieLineCaptions()
{
    // Captions are unique only within a kind: "Dial" is DialType here but ExtDigits in the system
    // record, so a caption cannot be turned back into a field without its kind.
    static const Captions captions{
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("IncomingExt1"), QStringLiteral("Ext 1")},
        {QStringLiteral("IncomingExt2"), QStringLiteral("Ext 2")},
        {QStringLiteral("FaxExt"), QStringLiteral("Fax")},
        {QStringLiteral("GroupType"), QStringLiteral("Group")},
        {QStringLiteral("DialType"), QStringLiteral("Dial")},
        {QStringLiteral("FaxGain"), QStringLiteral("Fax Gain")},
    };
    return captions;
}

const Captions& paLineCaptions()
{
    static const Captions captions{
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("Enabled"), QStringLiteral("Enabled")},
    };
    return captions;
}

const Captions& pinCaptions()
{
    // "Features" is looked up here as a single value, whereas in extensions, classes and tie lines
    // it is captioned element by element.
    static const Captions captions{
        {QStringLiteral("Name"), QStringLiteral("Name")},
        {QStringLiteral("PinCode"), QStringLiteral("PIN")},
        {QStringLiteral("Features"), QStringLiteral("Access")},
        {QStringLiteral("Enabled"), QStringLiteral("Active")},
    };
    return captions;
}

const Captions& classCaptions()
{
    static const Captions captions{{QStringLiteral("Name"), QStringLiteral("Name")}};
    return captions;
}

// Returns a reference to one of the static tables, so it needs a table even after the switch; a
// value outside the enumeration gets the class captions.
const Captions& captionsOf(RecordKind kind)
{
    switch (kind) {
    case RecordKind::System:
        return systemCaptions();
    case RecordKind::Extension:
        return extensionCaptions();
    case RecordKind::TieLine:
        return tieLineCaptions();
    case RecordKind::PaLine:
        return paLineCaptions();
    case RecordKind::Pin:
        return pinCaptions();
    case RecordKind::Class:
        return classCaptions();
    }
    return classCaptions();
}

// The member boxes 1..7 of a list, under the caption of the list.
QString memberCaption(const QString& list, int element)
{
    // For example, "Group" and 3 give "Group member 3".
    return QStringLiteral("%1 member %2").arg(list).arg(element);
}

// Elements outside this range have no caption and keep their stored name, such as
// "GroupMembers(0)".
bool isMember(int element)
{
    return element >= FirstMember && element <= LastMember;
}

// An array element that a window shows; empty for one it does not.
QString elementCaption(RecordKind kind, const QString& field, int element)
{
    const bool features = field == QLatin1String("Features");
    const bool access = field == QLatin1String("AccessDigits");
    const bool group = field == QLatin1String("GroupMembers");
    switch (kind) {
    case RecordKind::Extension:
    case RecordKind::Class:
        // The range is tested before indexing, so an element past the named features drops through
        // to the empty result.
        if (features && element >= 0 && element < ExtensionFeatureCount)
            return extensionFeatureNames()[std::size_t(element)];
        if (group && isMember(element))
            return memberCaption(QStringLiteral("Group"), element);
        if (field == QLatin1String("PickUpMembers") && isMember(element))
            return memberCaption(QStringLiteral("PickUp Group"), element);
        return {};
    case RecordKind::TieLine:
        // The tie lines window's feature boxes 0..4 and access boxes 0..7.
        if (features && element >= 0 && element < TieFeatureCount)
            return tieFeatureNames().at(element);
        // An access element past the boxes, such as 8, gets no caption and is reported as
        // "AccessDigits(8)".
        if (access && element >= 0 && element < AccessDigitBoxCount)
            return QStringLiteral("Access Digit %1").arg(tieAccessCaption(element));
        if (group && isMember(element))
            return memberCaption(QStringLiteral("Group"), element);
        return {};
    case RecordKind::PaLine:
        if (access && element >= 0 && element < AccessDigitBoxCount)
            return QStringLiteral("Access Digit %1").arg(paAccessCaption(element));
        return {};
    // No array elements are captioned for these kinds, so any would appear under the stored name
    // and index.
    case RecordKind::System:
    case RecordKind::Pin:
        return {};
    }
    return {};
}

}  // namespace

QString storedFieldName(const QString& field, int element)
{
    // "Features" with element 4 gives "Features(4)"; a negative element leaves the name alone.
    return element < 0 ? field : QStringLiteral("%1(%2)").arg(field).arg(element);
}

QString readableFieldName(RecordKind kind, const QString& field, int element)
{
    // A name missing from the table yields an empty string, the same sign that elementCaption
    // gives, so one test below covers both ways.
    const QString caption = element < 0 ? captionsOf(kind).value(field) : elementCaption(kind, field, element);
    return caption.isEmpty() ? storedFieldName(field, element) : caption;
}

}  // namespace keelwise
