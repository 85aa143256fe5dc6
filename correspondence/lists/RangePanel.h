#pragma once
// The range part of the selection dialogs: the order box and its three pairs of bounds, the
// pair in use white and enabled, the others light grey and disabled.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QLabel;

namespace correspondence {

class RangePanel : public QWidget {
    Q_OBJECT
public:
    // `orderCaption` ("Rangschikking :" or "Bereik :"), the entries of the order box, the number
    // fields' length and the captions of the third pair ("Van woonplaats:" / "Van postnr:").
    RangePanel(const QString& orderCaption, const QStringList& entries, int nrLength, const QString& vanDerde,
               const QString& totDerde, int derdeLength, QWidget* parent = nullptr);

    QComboBox* CmbSortering = nullptr;
    QLineEdit* TxtVanNaam = nullptr;
    QLineEdit* TxtTotnaam = nullptr;
    QLineEdit* TxtVanRefnr = nullptr;
    QLineEdit* TxtTotRefnr = nullptr;
    QLineEdit* TxtVanDerde = nullptr;     // TxtVanWoonplaats / TxtVanPostnr
    QLineEdit* TxtTotDerde = nullptr;

    // Enables the pair of the chosen order and moves the focus to its first field.
    void CmbSortering_Change();
    int order() const;
};

} // namespace correspondence
