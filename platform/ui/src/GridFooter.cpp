#include "ui/GridFooter.h"

#include "ui/Application.h"

#include <db/DataSource.h>
#include <db/DisplayFormat.h>

namespace zorva::ui {

GridFooter::GridFooter(QWidget* parent, const QString& name)
    : QLabel(parent), m_source(std::make_unique<db::DataSource>())
{
    setObjectName(name);
    connect(m_source.get(), &db::DataSource::activeChanged, this, &GridFooter::recount);
}

GridFooter::~GridFooter() = default;

void GridFooter::setDataSet(db::DataSet* dataSet)
{
    m_source->SetDataSet(dataSet);
    recount();
}

db::DataSet* GridFooter::dataSet() const
{
    return m_source->DataSet();
}

void GridFooter::setCountFormat(const QString& displayFormat)
{
    m_format = displayFormat;
    recount();
}

void GridFooter::recount()
{
    clear();
    db::DataSet* data = m_source->DataSet();
    if (!data || !data->Active())
        return;
    // Runs inside the dataset's opening: a failure must not unwind through it.
    try {
        setText(db::FormatFloat(m_format, data->RecordCount()));
    } catch (const std::exception& error) {
        Application::instance().HandleException(this, error);
    }
}

}  // namespace zorva::ui
