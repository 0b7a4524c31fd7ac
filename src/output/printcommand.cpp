#include "output/printcommand.h"

#include "app/form1.h"
#include "app/interfacetexts.h"
#include "app/maker.h"
#include "output/modprinter.h"
#include "pane/panecopy.h"
#include "platform/failure.h"
#include "platform/printer.h"

#include <QDate>
#include <QLocale>

namespace quillon {
namespace {

constexpr std::int16_t kMargin = 1440;

} // namespace

QString CreditLine() {
    return QStringLiteral("Printed with Quillon 1.52 - made by %1 [%2]")
        .arg(QLatin1String(kMakerName), QLatin1String(kMakerWebAddress));
}

QString HeaderText() {
    return LoadResString(107) + QLatin1Char(' ') +
           QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) + QStringLiteral("\r\n");
}

void PrintPane(Form1& form) {
    try {
        PaneCopy(*form.txtVerzeichnisse, *form.txtVerzeichnisseCopy);
        form.cdlg1.ShowPrinter();
        const QString headerText = HeaderText();
        const QFont font = form.font();
        // Starting in the window font makes both rules frame the body exactly.
        platform::QPrinterSurface printer(platform::CurrentPrinter(), font);
        PrintRichText(printer, *form.txtVerzeichnisseCopy, kMargin, headerText, CreditLine(), font);
    } catch (const platform::Failure&) {
        // A cancelled dialog or a failed pane copy ends the command without a word.
    }
}

} // namespace quillon
