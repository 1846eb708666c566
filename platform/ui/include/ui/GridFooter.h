#pragma once

#include <QLabel>

#include <memory>

namespace zorva::db {
class DataSet;
class DataSource;
}  // namespace zorva::db

namespace zorva::ui {

// A grid's footer showing how many rows its dataset has, through a display format
// (db::FormatFloat, e.g. "Total:,0" gives "Total:1.234" with Brazilian separators). The
// count is of every row of the query, not of the rows a grid has read so far: opening the
// dataset reads all its rows. Empty while the dataset is closed. When reading the rows
// fails, the footer stays empty and the failure goes to the application's exception
// handler.
class GridFooter : public QLabel {
    Q_OBJECT
public:
    GridFooter(QWidget* parent, const QString& name);
    ~GridFooter() override;

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const;
    // Default "0".
    void setCountFormat(const QString& displayFormat);
    const QString& countFormat() const { return m_format; }

private:
    void recount();

    std::unique_ptr<db::DataSource> m_source;
    QString m_format = QStringLiteral("0");
};

}  // namespace zorva::ui
