#include "listing/headlesslisting.h"

#include "listing/listingengine.h"
#include "platform/drives.h"

namespace quillon {
namespace {

// No event turns, no status and no ESC: the run goes on as long as someone reads it.
class StreamHooks : public ListingHooks {
public:
    explicit StreamHooks(ListingSink& sink) : m_sink(sink) {}

    bool Proceed() override { return m_open; }
    bool Abandoned() const override { return !m_open; }
    void Write(const QString& line, const QString& /*name*/) override {
        m_open = m_open && m_sink.Write(line);
        m_written = m_written || !line.isEmpty();
    }
    bool StopLoop() override { return false; }

    bool Open() const { return m_open; }
    bool Written() const { return m_written; }
    void Opening(const QString& text) { Write(text, {}); }

private:
    ListingSink& m_sink;
    bool m_open = true;
    bool m_written = false;
};

} // namespace

std::optional<ListingFailure> WriteListings(const QStringList& directories,
                                            const ListingOptions& options, ListingSink& sink) {
    StreamHooks hooks(sink);
    for (const QString& directory : directories) {
        try {
            platform::ChangeDirectory(directory);
        } catch (const platform::Failure& failure) {
            return ListingFailure{directory, failure};
        }
        // The path as the window's header shows it: the current directory as the system has it.
        QString current;
        try {
            current = platform::CurrentDirectory();
        } catch (const platform::Failure& failure) {
            return ListingFailure{directory, failure};
        }
        hooks.Opening(ListingOpening(hooks.Written(), current, options));
        if (const auto failure = ListDirectory(current, options, hooks)) {
            return ListingFailure{directory, *failure};
        }
        if (!hooks.Open()) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace quillon
