#include "main/HelpWindow.h"

#include "common/HelpFile.h"
#include "main/Icons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace nocturva {

namespace {

constexpr int kContentsContext = 0;
const QString kLinkScheme = QStringLiteral("topic");

QString html(const std::string &utf8)
{
    return QString::fromStdString(utf8).toHtmlEscaped();
}

QString linkHtml(int context, const QString &label)
{
    return QStringLiteral("<a href=\"%1:%2\">%3</a>").arg(kLinkScheme).arg(context).arg(label);
}

QString messagePage(const QString &text)
{
    return QStringLiteral("<h3>ヘルプを表示できません</h3><p>%1</p>").arg(text.toHtmlEscaped());
}

// A topic as HTML: its title, then paragraphs (text lines joined, an empty
// line closing the paragraph) and links one to a line.
QString topicPage(const HelpTopic &topic)
{
    QString page = QStringLiteral("<h2>%1</h2>").arg(html(topic.title));
    QStringList paragraph;
    auto close = [&] {
        if (!paragraph.isEmpty())
            page += QStringLiteral("<p>%1</p>").arg(paragraph.join(QStringLiteral("<br>")));
        paragraph.clear();
    };
    for (const HelpLine &line : topic.lines) {
        if (line.kind == HelpLine::Link)
            paragraph << QStringLiteral("・") + linkHtml(line.linkContext, html(line.text));
        else if (line.text.empty())
            close();
        else
            paragraph << html(line.text);
    }
    close();
    return page;
}

}  // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowIcon(programIcon());
    resize(560, 520);

    auto *contents = new QPushButton(QStringLiteral("目次(&C)"), this);
    auto *back = new QPushButton(QStringLiteral("戻る(&B)"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("helpSearch"));
    search_->setPlaceholderText(QStringLiteral("キーワードで検索"));
    search_->setClearButtonEnabled(true);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(false);
    browser_->setFont(QFont(QStringLiteral("IPAPGothic"), 11));

    auto *bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(back);
    bar->addWidget(search_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    connect(contents, &QPushButton::clicked, this, [this] {
        if (!file_.isEmpty())
            showHelp(file_, kContentsContext);
    });
    connect(back, &QPushButton::clicked, this, &HelpWindow::goBack);
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        showSearch(file_.isEmpty() ? QStringLiteral("VORU.HLP") : file_, search_->text());
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);
}

void HelpWindow::showHelp(const QString &file, int context)
{
    if (!file_.isEmpty() && context_ >= 0 && (file_ != file || context_ != context))
        history_.push_back({file_, context_});
    display(file, context);
    present();
}

void HelpWindow::display(const QString &file, int context)
{
    file_ = file;
    context_ = context;
    setWindowTitle(QStringLiteral("ヘルプ - %1").arg(file));
    const HelpLoadResult loaded = loadHelpFile(file.toStdString());
    if (!loaded.ok) {
        browser_->setHtml(messagePage(QString::fromStdString(loaded.error)));
        return;
    }
    if (const HelpTopic *topic = loaded.file.find(context)) {
        browser_->setHtml(topicPage(*topic));
        return;
    }
    QString page = messagePage(QStringLiteral("%1 にはトピック番号 %2 の説明がありません。").arg(file).arg(context));
    if (loaded.file.find(kContentsContext))
        page += QStringLiteral("<p>%1</p>").arg(linkHtml(kContentsContext, QStringLiteral("目次へ")));
    browser_->setHtml(page);
}

void HelpWindow::showSearch(const QString &file, const QString &keyword)
{
    if (!file_.isEmpty() && context_ >= 0)
        history_.push_back({file_, context_});
    file_ = file;
    context_ = -1;
    setWindowTitle(QStringLiteral("ヘルプ - %1").arg(file));
    search_->setText(keyword);
    const HelpLoadResult loaded = loadHelpFile(file.toStdString());
    if (!loaded.ok) {
        browser_->setHtml(messagePage(QString::fromStdString(loaded.error)));
    } else if (keyword.trimmed().isEmpty()) {
        browser_->setHtml(QStringLiteral("<h2>キーワードで検索</h2><p>上の欄に調べたいことばを入れて Enter キーを押してください。</p>"));
        search_->setFocus();
    } else {
        const auto found = loaded.file.search(keyword.toStdString());
        QString page = QStringLiteral("<h2>「%1」の検索結果</h2>").arg(keyword.toHtmlEscaped());
        if (found.empty())
            page += QStringLiteral("<p>見つかりませんでした。</p>");
        for (const HelpTopic *topic : found)
            page += QStringLiteral("<p>・%1</p>").arg(linkHtml(topic->context, html(topic->title)));
        browser_->setHtml(page);
    }
    present();
}

void HelpWindow::openLink(const QUrl &url)
{
    bool ok = false;
    const int context = url.path().toInt(&ok);
    if (url.scheme() == kLinkScheme && ok && !file_.isEmpty())
        showHelp(file_, context);
}

void HelpWindow::goBack()
{
    if (history_.empty())
        return;
    const Place place = history_.back();
    history_.pop_back();
    display(place.file, place.context);
}

void HelpWindow::present()
{
    // Asked for from a modal dialog, the help would open blocked behind the
    // dialog: it then comes up modal itself, above the dialog, until it is
    // closed. From the main window it stays an ordinary window beside it.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal != this) {
        const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
        if (windowModality() != wanted) {
            hide();  // a window takes a new modality when it is shown again
            setWindowModality(wanted);
        }
    }
    show();
    raise();
    activateWindow();
}

QString HelpWindow::pageText() const
{
    return browser_->toPlainText();
}

}  // namespace nocturva
