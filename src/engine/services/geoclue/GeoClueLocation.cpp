/*
 * Asks GeoClue for the location on a worker thread and leaves the results where the main thread
 * can read them. start builds a Conversation and runs its GLib loop on thread_; connected and
 * located put fixes in fix_ under mutex_ and the status in an atomic. stop only asks the loop to
 * end. finishThread joins the thread and then frees the Conversation, in that order, because the
 * thread works on it by reference.
 */
#include "engine/services/geoclue/GeoClueLocation.h"

#include <gio/gio.h>
#include <glib.h>
#include <geoclue.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

// The GLib objects of one start-to-stop run. The main thread makes context, loop and cancel before
// the thread begins; simple is set on the thread by connected and stays null if the request fails.
struct GeoClueLocation::Conversation {
    GeoClueLocation* owner = nullptr;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    GCancellable* cancel = nullptr;
    GClueSimple* simple = nullptr;
    // Set by stop on the main thread and read on both. It is not cleared again, so a new start
    // needs a new Conversation.
    std::atomic<bool> stopping{false};

    ~Conversation() {
        if (simple) g_object_unref(simple);
        if (cancel) g_object_unref(cancel);
        if (loop) g_main_loop_unref(loop);
        if (context) g_main_context_unref(context);
    }

    // Leaves the status alone once stopping is set, because stop stores Stopped itself.
    void report(LocationServiceStatus status) {
        if (!stopping.load()) owner->status_.store(status);
    }

    // Runs on the GLib thread, both from the signal and straight after connecting. With no
    // location yet it changes neither the fix nor the status.
    void readFix() {
        GClueLocation* location = simple ? gclue_simple_get_location(simple) : nullptr;
        if (!location) return;
        LocationInfo fix;
        fix.latitude = float(gclue_location_get_latitude(location));
        fix.longitude = float(gclue_location_get_longitude(location));
        fix.horizontalAccuracy = float(gclue_location_get_accuracy(location));
        if (GVariant* stamp = gclue_location_get_timestamp(location)) {
            guint64 seconds = 0, micros = 0;
            // The stamp is a pair of 64-bit numbers: 10 seconds and 500000 microseconds become
            // 10.5.
            g_variant_get(stamp, "(tt)", &seconds, &micros);
            fix.timestamp = double(seconds) + double(micros) * 1e-6;
        }
        {
            // The fix is stored before Running is reported, so a reader who sees Running finds a
            // fix already there.
            std::lock_guard lock(owner->mutex_);
            owner->fix_ = fix;
        }
        report(LocationServiceStatus::Running);
    }

    static void located(GObject*, GParamSpec*, gpointer self) { static_cast<Conversation*>(self)->readFix(); }

    static void connected(GObject*, GAsyncResult* result, gpointer self) {
        auto* c = static_cast<Conversation*>(self);
        GError* error = nullptr;
        c->simple = gclue_simple_new_with_thresholds_finish(result, &error);
        if (!c->simple) {
            // Refused, not installed, or cancelled by a stop: no fix comes.
            if (error) g_error_free(error);
            c->report(LocationServiceStatus::Failed);
            return;
        }
        g_signal_connect(c->simple, "notify::location", G_CALLBACK(located), c);
        // A location that was set before the handler was connected raises no signal, so it is read
        // here.
        c->readFix();
    }

    void run(unsigned distanceMetres) {
        // Must come before the request: GLib delivers the async answer to the context that is the
        // thread's default at the time of the call.
        g_main_context_push_thread_default(context);
        // The 0 is the time threshold, so only the distance limits how often updates come.
        gclue_simple_new_with_thresholds(kDesktopId, GCLUE_ACCURACY_LEVEL_EXACT, 0, distanceMetres, cancel, connected,
                                         this);
        g_main_loop_run(loop);
        if (simple) {
            // Tells GeoClue this game no longer needs the location.
            if (GClueClient* client = gclue_simple_get_client(simple))
                gclue_client_call_stop_sync(client, nullptr, nullptr);
            // The handler holds a bare pointer to this Conversation, so it is removed before the
            // thread ends.
            g_signal_handlers_disconnect_by_data(simple, this);
        }
        g_main_context_pop_thread_default(context);
    }
};

bool GeoClueLocation::running() {
    namespace fs = std::filesystem;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    const bool bus = std::getenv("DBUS_SYSTEM_BUS_ADDRESS") || fs::exists("/run/dbus/system_bus_socket", ec) ||
                     fs::exists("/var/run/dbus/system_bus_socket", ec);
    if (!bus) return false;
    for (const char* dir : {"/usr/share/dbus-1/system-services", "/usr/local/share/dbus-1/system-services"})
        if (fs::exists(fs::path(dir) / "org.freedesktop.GeoClue2.service", ec)) return true;
    return false;
}

GeoClueLocation::GeoClueLocation() = default;

GeoClueLocation::~GeoClueLocation() {
    stop();
    finishThread();
}

// The desired accuracy is ignored, as run asks for the exact level. While a conversation has not
// been stopped, even one that failed, another start does nothing, whatever its distance.
void GeoClueLocation::start(float, float updateDistance) {
    if (conversation_ && !conversation_->stopping.load()) return;  // already started
    // Waits for the previous run's thread, if there was one, before its Conversation is replaced.
    finishThread();
    {
        std::lock_guard lock(mutex_);
        fix_ = {};
    }
    conversation_ = std::make_unique<Conversation>();
    Conversation& c = *conversation_;
    c.owner = this;
    c.context = g_main_context_new();
    c.loop = g_main_loop_new(c.context, FALSE);
    c.cancel = g_cancellable_new();
    // Stored before the thread exists, so it cannot overwrite the thread's own Running or Failed.
    status_.store(LocationServiceStatus::Initializing);
    // Fractions are cut off, so 10.7 becomes 10; zero and negative distances become 0.
    const unsigned distance = updateDistance > 0 ? unsigned(updateDistance) : 0;
    thread_ = std::thread([&c, distance] { c.run(distance); });
}

void GeoClueLocation::stop() {
    if (!conversation_) return;
    // Set before the cancel, so the error that the cancelled request brings is not reported as
    // Failed.
    conversation_->stopping.store(true);
    g_cancellable_cancel(conversation_->cancel);
    // Quits from inside the loop: a quit from here could come before the
    // thread has entered it, and the loop would then run for ever.
    GSource* quit = g_idle_source_new();
    g_source_set_callback(
        quit, [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        conversation_->loop, nullptr);
    g_source_attach(quit, conversation_->context);
    // The context keeps its own reference to the attached source.
    g_source_unref(quit);
    status_.store(LocationServiceStatus::Stopped);
    // The thread says goodbye to GeoClue on its own; it is joined at the
    // next start or at the end, so this frame does not wait for D-Bus.
}

// A Conversation that was not stopped is kept; the callers here either stop it first or find it
// already stopped.
void GeoClueLocation::finishThread() {
    if (thread_.joinable()) thread_.join();
    if (conversation_ && conversation_->stopping.load()) conversation_.reset();
}

LocationInfo GeoClueLocation::lastData() const {
    std::lock_guard lock(mutex_);
    return fix_;
}

}  // namespace engine
