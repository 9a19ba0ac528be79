/*
 * Builds the information window's two read-only lines and lets callers set and read them, while
 * ToolWindow, given the INFO section, keeps the window's place in the profile.
 */
#include "main/TInfoDlg.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr const char *kSection = "INFO";
constexpr int kLineLength = 255;

QLineEdit *textLine(const char *id, QWidget *parent)
{
    // Neither line can take the keyboard focus, and each is at least 24 advances of 'M' in its
    // font wide.
    auto *line = new QLineEdit(parent);
    line->setObjectName(id);
    line->setReadOnly(true);
    // setText cuts a longer text to 255 characters.
    line->setMaxLength(kLineLength);
    line->setFocusPolicy(Qt::NoFocus);
    line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    return line;
}

}  // namespace

TInfoDlg::TInfoDlg(Profile &profile, QWidget *parent)
    : ToolWindow(profile, kSection, parent), first_(textLine("id101", this)), second_(textLine("id102", this))
{
    setWindowTitle(QStringLiteral("情報"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(first_);
    layout->addWidget(second_);
}

void TInfoDlg::setLines(const QString &first, const QString &second)
{
    first_->setText(first);
    second_->setText(second);
}

QString TInfoDlg::firstLine() const
{
    return first_->text();
}

QString TInfoDlg::secondLine() const
{
    return second_->text();
}

}  // namespace nocturva
