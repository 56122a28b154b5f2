#pragma once

namespace keelwise {

// The indexes of the main window's menu items (separators included), as
// the menus' handlers receive them.
enum class FileItem { New = 0, Open = 1, Save = 2, SaveAs = 3, Close = 4, Print = 6, Exit = 8 };
// After "E&xit" and a separator, the CSV items (their own list).
enum class FileTableItem { Export = 0, Import = 1 };
enum class EditItem { Undo = 0, Cut = 1, Copy = 2, Paste = 3 };
enum class TransferItem {
    Check = 0,
    Obtain = 2,
    Program = 3,
    ResetToLast = 5,
    ResetToFactory = 6,
    Special = 8,
};
enum class OptionsItem { Keelwise = 0, HelmCentral = 1 };
// Items 0 to 4 show the editor window of the same EditorId.
enum class ViewItem { Extensions = 0, TieLines, PaLines, Pins, System, Errors, Cascade = 7, ArrangeIcons = 8 };
enum class HelpItem { Contents = 0, Search = 1, About = 3 };

}  // namespace keelwise
