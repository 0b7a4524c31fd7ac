#include "pane/panesave.h"

#include "pane/richtextpane.h"
#include "platform/failure.h"
#include "platform/savefile.h"

namespace quillon {

void SaveFile(const RichTextPane& pane, const QString& path, int format) {
    if (format != rtfText) {
        throw platform::Failure{platform::failure::General,
                                QStringLiteral("Unsupported file format")};
    }
    platform::WriteFileAtomically(path, pane.Text().toUtf8());
}

} // namespace quillon
