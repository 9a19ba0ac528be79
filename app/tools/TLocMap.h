// TLocMap: "世界地図から設定", a world map on which the user points at a
// site. The map control (TWorldMap, id 6), a read-only position text 101,
// OK, cancel and help (VORU.HLP context 68). It opens with the marker on the
// given position; OK writes the marked position back, cancel leaves it.
#pragma once

#include "sky/WorldMapPosition.h"

#include <QDialog>

class QLineEdit;

namespace nocturva {

class TWorldMap;

class TLocMap : public QDialog {
    Q_OBJECT
public:
    // position must outlive the dialog.
    explicit TLocMap(MapPosition &position, QWidget *parent = nullptr);

    void accept() override;
    TWorldMap *map() const { return map_; }

signals:
    void helpRequested(const QString &file, int context);

private:
    void showPosition(const MapPosition &position);

    MapPosition &position_;
    TWorldMap *map_;
    QLineEdit *text_;
};

}  // namespace nocturva
