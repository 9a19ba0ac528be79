#include "main/FileDialogs.h"

#include "tools/NameOnlyIconProvider.h"

#include <QFileDialog>

namespace nocturva {

void makeBrowsingSafe(QFileDialog &dialog)
{
    // One provider for every dialog, alive as long as the program.
    static NameOnlyIconProvider provider;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&provider);
}

}  // namespace nocturva
