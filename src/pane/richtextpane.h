#pragma once

#include <QFont>
#include <QPlainTextEdit>
#include <QString>
#include <QTimer>

#include <vector>

namespace quillon {

// A text pane that stores plain text exactly as it was given (CR LF line ends included) and
// shows it in a plain-text view. Appends reach the view in batches, so a listing of 100,000
// lines does not lay out the view once per line; Text() is always exact at once. What the user
// types into the view changes the text there and nowhere else: a no-break space, a lone CR or
// a U+2029 in a listed name stays what it is.
class RichTextPane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit RichTextPane(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    // Adds text at the end; the result is the same as SetText(Text() + piece).
    void Append(const QString& piece);
    void Append(QStringView piece);
    // Length of Text() in UTF-16 units, without copying it.
    qsizetype TextLength() const;

    // Positions count UTF-16 units of Text(). Setting SelStart clears the selection.
    int SelStart() const;
    void SetSelStart(int position);
    int SelLength() const;
    void SetSelLength(int length);

    // Brings every pending append into the view now.
    void FlushView();

    // The pane's font as the text is drawn in it, on screen and on paper: letter by letter,
    // without ligatures, and otherwise as wide as font().
    QFont ViewFont() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What one edit of the user took out of the text, to put back exactly when it is undone.
    struct Removal {
        int viewPosition = 0;
        QString viewText;
        QString text;
        std::vector<int> splitPairs;
    };

    void OnContentsChange(int position, int charsRemoved, int charsAdded);
    void ReplaceText(int from, int to, const QString& text, const std::vector<int>& splitPairs);
    bool TakeBackRemovals(int viewPosition, const QString& viewText, QString& text,
                          std::vector<int>& splitPairs);
    void SyncWholeView();
    void ForgetEditHistory();
    bool IsSplitPair(int crPosition) const;
    int AfterViewChars(int from, int viewChars, QString* viewText) const;
    void AddLineStarts(std::vector<int>& starts, int from, int to) const;
    const std::vector<int>& LineStarts() const;
    int ToViewPosition(int textPosition) const;
    int ToTextPosition(int viewPosition) const;
    int InViewLength() const;
    void ApplySelectionToView();

    // The exact text, which the user's edits in the view are applied to; what lies outside an
    // edit is never read back from the view.
    QString m_text;
    // The end of m_text that the view has not shown yet.
    QString m_pending;
    bool m_viewStale = false;
    // The view ends in a lone CR, which a LF appended next joins into one line break.
    bool m_viewEndsInCr = false;
    bool m_syncing = false;
    int m_selStart = 0;
    int m_selLength = 0;
    // CR LF pairs (by the CR's position) that the view shows as two line breaks: a lone CR and
    // a lone LF that an edit brought together. Sorted, and nearly always empty.
    std::vector<int> m_splitPairs;
    // Newest last; only an undo takes them back.
    std::vector<Removal> m_removals;
    int m_undoSteps = 0;
    // Where in m_text each line of the view starts, built when first needed.
    mutable std::vector<int> m_lineStarts;
    mutable bool m_lineStartsValid = false;
    QTimer m_flushTimer;
};

} // namespace quillon
