#include "tools/SiteFields.h"

#include "common/DecimalText.h"
#include "sky/WorldMapPosition.h"
#include "tools/SpinButtons.h"
#include "tools/TLocMap.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr int kFieldCharacters = 254;

QLineEdit *numberEdit(QDialog *dialog, const char *id)
{
    auto *edit = new QLineEdit(dialog);
    edit->setObjectName(id);
    edit->setMaxLength(kFieldCharacters);
    edit->setFixedWidth(48);
    return edit;
}

SpinButtons *spinFor(QLineEdit *edit, QDialog *dialog, const char *id)
{
    auto *spin = new SpinButtons(edit, dialog);
    spin->setObjectName(id);
    return spin;
}

QRadioButton *radio(QDialog *dialog, const char *id, const char *text)
{
    auto *button = new QRadioButton(QString::fromUtf8(text), dialog);
    button->setObjectName(id);
    return button;
}

// An angle of whole degrees and minutes as the edits hold it, in degrees.
double angleOf(const QLineEdit *degrees, const QLineEdit *minutes)
{
    return decimalInt(degrees->text().toStdString()) + decimalInt(minutes->text().toStdString()) / 60.0;
}

// Writes an angle back: whole degrees, and the rest in minutes truncated.
void setAngle(QLineEdit *degrees, QLineEdit *minutes, double angle)
{
    const int whole = static_cast<int>(angle);
    degrees->setText(QString::number(whole));
    minutes->setText(QString::number(static_cast<int>((angle - whole) * 60)));
}

}  // namespace

SiteFields::SiteFields(QDialog *dialog)
    : QObject(dialog),
      dialog_(dialog),
      name_(new QLineEdit(dialog)),
      longitudeDegrees_(numberEdit(dialog, "id106")),
      longitudeMinutes_(numberEdit(dialog, "id108")),
      latitudeDegrees_(numberEdit(dialog, "id113")),
      latitudeMinutes_(numberEdit(dialog, "id115")),
      timeZone_(numberEdit(dialog, "id120")),
      east_(radio(dialog, "id104", "E")),
      west_(radio(dialog, "id105", "W")),
      north_(radio(dialog, "id111", "N")),
      south_(radio(dialog, "id112", "S")),
      eastWest_(new QButtonGroup(this)),
      northSouth_(new QButtonGroup(this))
{
    name_->setObjectName("id101");
    name_->setMaxLength(kFieldCharacters);
    spins_[0] = spinFor(longitudeDegrees_, dialog, "id107");
    spins_[1] = spinFor(longitudeMinutes_, dialog, "id109");
    spins_[2] = spinFor(latitudeDegrees_, dialog, "id114");
    spins_[3] = spinFor(latitudeMinutes_, dialog, "id116");
    spins_[4] = spinFor(timeZone_, dialog, "id121");
    eastWest_->addButton(east_);
    eastWest_->addButton(west_);
    northSouth_->addButton(north_);
    northSouth_->addButton(south_);

    auto angleGroup = [dialog](const char *title, QRadioButton *a, QRadioButton *b, QLineEdit *degrees,
                               SpinButtons *degreesSpin, QLineEdit *minutes, SpinButtons *minutesSpin) {
        auto *group = new QGroupBox(QString::fromUtf8(title), dialog);
        auto *row = new QHBoxLayout(group);
        row->addWidget(a);
        row->addWidget(b);
        row->addSpacing(12);
        row->addWidget(degrees);
        row->addWidget(degreesSpin);
        row->addWidget(new QLabel(QStringLiteral("度"), group));
        row->addWidget(minutes);
        row->addWidget(minutesSpin);
        row->addWidget(new QLabel(QStringLiteral("分"), group));
        row->addStretch();
        return group;
    };
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("観測地名"), dialog));
    nameRow->addWidget(name_, 1);
    auto *zone = new QGroupBox(QStringLiteral("タイムゾーン"), dialog);
    auto *zoneRow = new QHBoxLayout(zone);
    zoneRow->addWidget(timeZone_);
    zoneRow->addWidget(spins_[4]);
    zoneRow->addWidget(new QLabel(QStringLiteral("時間"), zone));
    zoneRow->addStretch();

    auto *layout = new QVBoxLayout;
    layout->addLayout(nameRow);
    layout->addWidget(angleGroup("経度", east_, west_, longitudeDegrees_, spins_[0], longitudeMinutes_, spins_[1]));
    layout->addWidget(angleGroup("緯度", north_, south_, latitudeDegrees_, spins_[2], latitudeMinutes_, spins_[3]));
    layout->addWidget(zone);
    layout_ = layout;

    for (QLineEdit *edit : {name_, longitudeDegrees_, longitudeMinutes_, latitudeDegrees_, latitudeMinutes_, timeZone_})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!filling_)
                emit edited();
        });
    for (QRadioButton *button : {east_, west_, north_, south_})
        connect(button, &QRadioButton::clicked, this, [this] {
            if (!filling_)
                emit edited();
        });
}

void SiteFields::setRanges()
{
    const int ranges[5][2] = {{0, 180}, {0, 59}, {0, 90}, {0, 59}, {-13, 13}};
    for (int i = 0; i < 5; ++i)
        spins_[i]->setRange(ranges[i][0], ranges[i][1]);
}

void SiteFields::setRadio(QRadioButton *button, bool checked)
{
    // An exclusive group never lets its last checked button go; a record
    // with neither flag of a pair must show neither.
    QButtonGroup *group = button->group();
    group->setExclusive(false);
    button->setChecked(checked);
    group->setExclusive(true);
}

void SiteFields::fill(const ObservingSite &site)
{
    filling_ = true;
    name_->setText(QString::fromStdString(site.name));
    longitudeDegrees_->setText(QString::fromStdString(site.longitudeDegrees));
    longitudeMinutes_->setText(QString::fromStdString(site.longitudeMinutes));
    latitudeDegrees_->setText(QString::fromStdString(site.latitudeDegrees));
    latitudeMinutes_->setText(QString::fromStdString(site.latitudeMinutes));
    timeZone_->setText(QString::fromStdString(site.timeZone));
    setRadio(east_, site.east == 1);
    setRadio(west_, site.west == 1);
    setRadio(north_, site.north == 1);
    setRadio(south_, site.south == 1);
    filling_ = false;
}

void SiteFields::fillChecked(const ObservingSite &site)
{
    ObservingSite shown = site;
    shown.east = site.east == 1 ? 1 : 0;
    shown.west = 1 - shown.east;
    shown.south = site.south == 1 ? 1 : 0;
    shown.north = 1 - shown.south;
    fill(shown);
}

ObservingSite SiteFields::site() const
{
    ObservingSite site;
    site.name = name_->text().toStdString();
    site.longitudeDegrees = longitudeDegrees_->text().toStdString();
    site.longitudeMinutes = longitudeMinutes_->text().toStdString();
    site.latitudeDegrees = latitudeDegrees_->text().toStdString();
    site.latitudeMinutes = latitudeMinutes_->text().toStdString();
    site.timeZone = timeZone_->text().toStdString();
    site.east = east_->isChecked() ? 1 : 0;
    site.west = west_->isChecked() ? 1 : 0;
    site.north = north_->isChecked() ? 1 : 0;
    site.south = south_->isChecked() ? 1 : 0;
    return site;
}

bool SiteFields::chooseOnMap()
{
    MapPosition position;
    position.longitude = angleOf(longitudeDegrees_, longitudeMinutes_);
    position.latitude = angleOf(latitudeDegrees_, latitudeMinutes_);
    position.east = east_->isChecked() ? 1 : 0;
    position.north = north_->isChecked() ? 1 : 0;
    TLocMap map(position, dialog_);
    connect(&map, &TLocMap::helpRequested, this, &SiteFields::helpRequested);
    if (map.exec() != QDialog::Accepted)
        return false;
    // Written as a user's typing would be, so the dialog sees a change.
    setAngle(longitudeDegrees_, longitudeMinutes_, position.longitude);
    setAngle(latitudeDegrees_, latitudeMinutes_, position.latitude);
    (position.east == 1 ? east_ : west_)->setChecked(true);
    (position.north == 1 ? north_ : south_)->setChecked(true);
    emit edited();
    return true;
}

}  // namespace nocturva
