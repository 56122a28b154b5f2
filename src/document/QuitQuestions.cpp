/*
 * Holds the wording of the question asked before a running transfer is stopped to quit.
 */
#include "document/QuitQuestions.h"

#include "model/BuiltinTables.h"

namespace keelwise {

UserMessage stopTransferToQuitQuestion()
{
    return {QStringLiteral("A transfer with the HelmCentral is in progress.\n\nStop it and quit Keelwise?"), AppTitle,
            MessageIcon::Question};
}

}  // namespace keelwise
