#pragma once

#include <QSortFilterProxyModel>

namespace quillmark {

// The mounted-skin list as the search box narrows it: rows whose hero name or file name holds the
// search text, ignoring letter case. An empty text shows every row. The view sees this model;
// actions on a selection map its rows back with mapToSource() before they reach the store.
class SkinFilterModel final : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SkinFilterModel(QObject* parent = nullptr);

    void setSearchText(const QString& text);
    QString searchText() const { return m_text; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString m_text;
};

} // namespace quillmark
