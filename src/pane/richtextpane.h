#pragma once

#include <QFont>
#include <QPlainTextEdit>
#include <QString>
#include <QTimer>

namespace quillon {

// A text pane that stores plain text exactly as it was given (CR LF line ends included) and
// shows it in a plain-text view. Appends reach the view in batches, so a listing of 100,000
// lines does not lay out the view once per line; Text() is always exact at once.
class RichTextPane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit RichTextPane(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    // Adds text at the end; the result is the same as SetText(Text() + piece).
    void Append(const QString& piece);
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
    void OnContentsChange();
    void SyncWholeView();
    void TakeTextFromView() const;
    int ToViewPosition(int textPosition) const;
    int ToTextPosition(int viewPosition) const;
    void ApplySelectionToView();

    // The exact text; stale only while m_viewEdited says the user typed into the view.
    mutable QString m_text;
    mutable bool m_viewEdited = false;
    QString m_pending;
    bool m_viewStale = false;
    bool m_viewEndsInCr = false;
    bool m_syncing = false;
    int m_selStart = 0;
    int m_selLength = 0;
    QTimer m_flushTimer;
};

} // namespace quillon
