#include "main/MessageBoxes.h"

#include "catalogue/Profile.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace nocturva {
namespace {

MessageBoxes::Answer &automaticAnswer()
{
    static MessageBoxes::Answer answer;
    return answer;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A start-up picture never hides a message: it goes before the box shows.
void closeSplashes()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::SplashScreen)
            window->close();
}

}  // namespace

QMessageBox::StandardButton MessageBoxes::show(QWidget *parent, const QString &text, const QString &caption,
                                               MessageIcon icon, QMessageBox::StandardButtons buttons)
{
    const ShownBox box{text, caption, icon, buttons};
    closeSplashes();
    if (automaticAnswer()) {
        recorded().push_back(box);
        return automaticAnswer()(box);
    }
    QMessageBox message(qtIcon(icon), caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(message.exec());
}

void MessageBoxes::setAutomaticAnswer(Answer answer)
{
    automaticAnswer() = std::move(answer);
    recorded().clear();
}

std::vector<ShownBox> &MessageBoxes::recorded()
{
    static std::vector<ShownBox> boxes;
    return boxes;
}

void BoxMessageSink::show(const std::string &text, const std::string &caption, MessageIcon icon)
{
    MessageBoxes::show(parent_, QString::fromStdString(text), QString::fromStdString(caption), icon);
}

void installSettingsWriteReport()
{
    // One box is enough: at exit the sky view, the frame and each tool
    // window write in turn, and all of them fail for the same reason.
    auto told = std::make_shared<bool>(false);
    Profile::setWriteFailureHandler([told](const std::filesystem::path &file, const std::string &why) {
        if (*told)
            return;
        *told = true;
        MessageBoxes::show(nullptr,
                           QStringLiteral("設定を保存できませんでした。\n%1: %2\n\n"
                                          "前回保存した設定はそのまま残っています。")
                               .arg(QString::fromStdString(file.filename().string()), QString::fromLocal8Bit(why)),
                           QStringLiteral("ファイルエラー"), MessageIcon::Exclamation);
    });
}

}  // namespace nocturva
