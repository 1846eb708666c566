#pragma once

// Finding a word in a generated report: the page model holds every text with its place, so
// the search reads those texts, never the drawn pixels. Plain C++, no widgets.

#include "report/PageModel.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace zorva::report {

class TextMeasurer;

// One occurrence of the word on a page.
struct TextHit {
    int page = -1;  // 0-based
    int item = -1;  // index into Page::items()
    int line = 0;   // of the item
    int start = 0;  // in the line's text, UTF-16 code units
    int length = 0;
    MmRect box;  // where the occurrence is drawn on the page, to highlight it

    friend bool operator==(const TextHit& a, const TextHit& b)
    {
        return a.page == b.page && a.item == b.item && a.line == b.line && a.start == b.start;
    }
};

class TextFinder {
public:
    // The word is compared without regard to case or accents ("joao" finds "JOÃO").
    explicit TextFinder(const QString& word);
    ~TextFinder();
    TextFinder(const TextFinder&) = delete;
    TextFinder& operator=(const TextFinder&) = delete;

    const QString& word() const { return m_word; }
    bool isEmpty() const { return m_folded.isEmpty(); }

    // The occurrences on one page, in the order its texts are drawn (bands top to bottom).
    std::vector<TextHit> hitsOn(const Document& document, int pageIndex) const;
    // The occurrence after `from` (from the start without one), generating pages of the
    // document as the search reaches them; nullopt past the last one. Generation failures
    // propagate.
    std::optional<TextHit> next(Document& document, const std::optional<TextHit>& from) const;
    // The occurrence before `from` (from the end without one: the whole report is generated).
    std::optional<TextHit> previous(Document& document, const std::optional<TextHit>& from) const;

    // Text with its letters case-folded and their accents dropped.
    static QString folded(QStringView text);

private:
    MmRect boxOf(const Document& document, const TextItem& item, const TextLine& line, QStringView text, int start,
                 int length) const;

    QString m_word;
    QString m_folded;
    mutable std::unique_ptr<TextMeasurer> m_measurer;  // made on the first hit
};

// Steps through the occurrences of a word as a find bar does: on from the occurrence found
// last, round to the first after the last one (and back to the last before the first).
class FindCursor {
public:
    enum class Outcome {
        Found,
        Wrapped,   // found, after going round the report's end (or start)
        NotFound,  // the report holds no occurrence
    };

    // A new word: the next step starts from the report's beginning.
    void setWord(const QString& word);
    const QString& word() const { return m_word; }

    Outcome next(Document& document);
    Outcome previous(Document& document);

    const std::optional<TextHit>& hit() const { return m_hit; }
    // The hit's place among the report's occurrences, 1-based; 0 without a hit.
    int number() const { return m_number; }

private:
    Outcome stepped(std::optional<TextHit> hit, bool wrapped, int number);

    QString m_word;
    std::unique_ptr<TextFinder> m_finder;
    std::optional<TextHit> m_hit;
    int m_number = 0;
};

}  // namespace zorva::report
