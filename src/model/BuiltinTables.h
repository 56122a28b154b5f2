#pragma once

#include "model/Configuration.h"
#include "model/ProgramSettings.h"
// The status-bar messages too, for the files that take them with the tables.
#include "model/StatusMessages.h"

#include <QString>
#include <QStringList>
#include <array>

namespace keelwise {

// Fixed texts.
inline const QString AppTitle = QStringLiteral("Keelwise");
inline const QString FileVersion = QStringLiteral("1.0.1 ");
inline const QString DefaultExtension = QStringLiteral("HCF");
inline const QString FileFilter = QStringLiteral("All Files (*.*)|*.*|Keelwise (*.hcf)|*.hcf");
inline const QString TwoDigitTemplateName = QStringLiteral("DEFAULT2.HCF");
inline const QString ThreeDigitTemplateName = QStringLiteral("DEFAULT3.HCF");
inline const QString DragOkIconName = QStringLiteral("dragok.ICO");
inline const QString NoDragIconName = QStringLiteral("nodrag.ICO");
inline const QString HelpFileName = QStringLiteral("keelwise.hlp");
inline const QString SettingsFileName = QStringLiteral("KEELWISE.INI");
inline const QString DocumentPromptTitle = QStringLiteral("KeelWISE");  // save question
inline const QString FileMessageTitle = QStringLiteral("keelWISE");     // file reading
inline const QString MainWindowEmptyCaption = QStringLiteral("KeelWISE");

// Group kinds in list order (index = GroupType).
const QStringList& groupKindNames();

// Fax-gain steps in list order (index = FaxGain): "-22 dB" .. "-52 dB".
constexpr int FaxGainStepCount = 16;
constexpr int DefaultFaxGain = 7;
QString faxGainText(int index);
QStringList faxGainTexts();

// Names of the extension features, elements 0..10.
const std::array<QString, ExtensionFeatureCount>& extensionFeatureNames();

// The built-in classes of service 0..6.
enum BuiltinClass : int {
    ClassCustom = 0,
    ClassOfficer = 1,
    ClassCrew = 2,
    ClassNightBell = 3,
    ClassEmergencyPhone = 4,
    ClassDisabled = 5,
    ClassCaptain = 6,
};
// Writes the name and feature flags 0..9 of built-in class `index` into
// `cls`; flag 10 keeps its value.
void applyBuiltinClass(int index, ClassOfServiceRecord& cls);

// The model's part of creating a configuration: the built-in classes with
// LastClass = 6, the serial port back to 1, and three-digit numbering.
void InitTables(Configuration& config, ProgramSettings& settings);

}  // namespace keelwise
