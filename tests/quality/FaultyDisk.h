#pragma once
// FaultyDisk: a SQLite VFS laid over the real "unix" one that makes writes
// fail on demand, as a failing or full disk does. While it lives it is the
// default VFS, so every connection opened meanwhile (the store's and the
// checks' own) goes through it; it steps aside when destroyed.
//
// Each file it opens is the real VFS's file placed right after a small header
// of ours, and every call is passed to the real one (shared memory and memory
// maps too: the store runs in WAL mode), except writes, fsyncs and truncations
// while a fault is armed. Locks stay the real VFS's, kept per inode for the
// whole process, so a second connection to a file behaves as it would
// without the shim.

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>

namespace quality {

class FaultyDisk {
public:
    enum class Fault {
        None,
        EveryWrite,  // each write fails (SQLITE_IOERR_WRITE)
        FullFrom,    // writes from the n-th on fail: the disk fills up (SQLITE_FULL)
        OnlyNth,     // the n-th write fails, the others work (SQLITE_IOERR_WRITE)
        EverySync,   // each fsync fails (SQLITE_IOERR_FSYNC); writes work
        EveryRead,   // each read fails (SQLITE_IOERR_READ)
        NoShmRoom,   // the WAL's shared memory cannot grow, as on a full disk (SQLITE_IOERR_SHMSIZE)
    };

    FaultyDisk() {
        real_ = sqlite3_vfs_find("unix");
        if (!real_) throw std::runtime_error("SQLite has no unix VFS");
        vfs_.iVersion = real_->iVersion < 3 ? real_->iVersion : 3;
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.mxPathname = real_->mxPathname;
        vfs_.zName = "faulty-disk";
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int syncDir) { return real(v)->xDelete(real(v), name, syncDir); };
        vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
            return real(v)->xAccess(real(v), name, flags, out);
        };
        vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
            return real(v)->xFullPathname(real(v), name, n, out);
        };
        vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) { return real(v)->xDlOpen(real(v), name); };
        vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) { real(v)->xDlError(real(v), n, out); };
        vfs_.xDlSym = [](sqlite3_vfs* v, void* lib, const char* name) { return real(v)->xDlSym(real(v), lib, name); };
        vfs_.xDlClose = [](sqlite3_vfs* v, void* lib) { real(v)->xDlClose(real(v), lib); };
        vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) { return real(v)->xRandomness(real(v), n, out); };
        vfs_.xSleep = [](sqlite3_vfs* v, int us) { return real(v)->xSleep(real(v), us); };
        vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) { return real(v)->xCurrentTime(real(v), out); };
        vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) { return real(v)->xGetLastError(real(v), n, out); };
        vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
            return real(v)->xCurrentTimeInt64(real(v), out);
        };
        vfs_.xSetSystemCall = [](sqlite3_vfs* v, const char* name, sqlite3_syscall_ptr call) {
            return real(v)->xSetSystemCall(real(v), name, call);
        };
        vfs_.xGetSystemCall = [](sqlite3_vfs* v, const char* name) { return real(v)->xGetSystemCall(real(v), name); };
        vfs_.xNextSystemCall = [](sqlite3_vfs* v, const char* name) { return real(v)->xNextSystemCall(real(v), name); };
        if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("the faulty disk cannot be registered");
    }
    ~FaultyDisk() { sqlite3_vfs_unregister(&vfs_); }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Arms a fault; n counts the writes from this call on, from 1.
    void arm(Fault fault, int n = 0) {
        fault_ = fault;
        n_ = n;
        writes_ = 0;
        failed_ = 0;
    }
    // The disk works again.
    void mend() { fault_ = Fault::None; }

    // Writes asked for since arm() (failed ones too), and calls failed since then.
    int writes() const { return writes_; }
    int failed() const { return failed_; }

private:
    // What our xOpen puts in the space SQLite gives it; the real file follows.
    struct File {
        sqlite3_file base;
        FaultyDisk* disk;
        sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static_assert(sizeof(File) % 8 == 0, "the real file must start aligned");

    static sqlite3_vfs* real(sqlite3_vfs* v) { return static_cast<FaultyDisk*>(v->pAppData)->real_; }
    static File* ours(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* inner(sqlite3_file* f) { return ours(f)->inner(); }

    static int open(sqlite3_vfs* v, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        File* file = ours(f);
        file->disk = static_cast<FaultyDisk*>(v->pAppData);
        file->inner()->pMethods = nullptr;
        const int rc = real(v)->xOpen(real(v), name, file->inner(), flags, outFlags);
        // SQLite closes a file whose methods are set, even after a failed open.
        file->base.pMethods = file->inner()->pMethods ? &methods : nullptr;
        return rc;
    }

    // Counts a write and says whether it fails, and how.
    int writeFault() {
        ++writes_;
        int rc = SQLITE_OK;
        switch (fault_) {
        case Fault::EveryWrite: rc = SQLITE_IOERR_WRITE; break;
        case Fault::FullFrom: rc = writes_ >= n_ ? SQLITE_FULL : SQLITE_OK; break;
        case Fault::OnlyNth: rc = writes_ == n_ ? SQLITE_IOERR_WRITE : SQLITE_OK; break;
        case Fault::None:
        case Fault::EverySync:
        case Fault::EveryRead:
        case Fault::NoShmRoom: break;
        }
        if (rc != SQLITE_OK) ++failed_;
        return rc;
    }
    int syncFault() {
        if (fault_ != Fault::EverySync) return SQLITE_OK;
        ++failed_;
        return SQLITE_IOERR_FSYNC;
    }
    int readFault() { return fault_ == Fault::EveryRead ? (++failed_, SQLITE_IOERR_READ) : SQLITE_OK; }
    int shmFault() { return fault_ == Fault::NoShmRoom ? (++failed_, SQLITE_IOERR_SHMSIZE) : SQLITE_OK; }
    int truncateFault() {
        // A truncation on a failing disk fails as its writes do.
        if (fault_ == Fault::None || fault_ == Fault::EverySync || fault_ == Fault::OnlyNth ||
            fault_ == Fault::EveryRead || fault_ == Fault::NoShmRoom)
            return SQLITE_OK;
        if (fault_ == Fault::FullFrom && writes_ < n_) return SQLITE_OK;
        ++failed_;
        return SQLITE_IOERR_TRUNCATE;
    }

    static inline const sqlite3_io_methods methods = {
        3,
        [](sqlite3_file* f) {
            const int rc = inner(f)->pMethods->xClose(inner(f));
            f->pMethods = nullptr;
            return rc;
        },
        [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            if (const int rc = ours(f)->disk->readFault()) return rc;
            return inner(f)->pMethods->xRead(inner(f), out, n, at);
        },
        [](sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
            if (const int rc = ours(f)->disk->writeFault()) return rc;
            return inner(f)->pMethods->xWrite(inner(f), data, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 size) {
            if (const int rc = ours(f)->disk->truncateFault()) return rc;
            return inner(f)->pMethods->xTruncate(inner(f), size);
        },
        [](sqlite3_file* f, int flags) {
            if (const int rc = ours(f)->disk->syncFault()) return rc;
            return inner(f)->pMethods->xSync(inner(f), flags);
        },
        [](sqlite3_file* f, sqlite3_int64* size) { return inner(f)->pMethods->xFileSize(inner(f), size); },
        [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xLock(inner(f), lock); },
        [](sqlite3_file* f, int lock) { return inner(f)->pMethods->xUnlock(inner(f), lock); },
        [](sqlite3_file* f, int* out) { return inner(f)->pMethods->xCheckReservedLock(inner(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return inner(f)->pMethods->xFileControl(inner(f), op, arg); },
        [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); },
        [](sqlite3_file* f) { return inner(f)->pMethods->xDeviceCharacteristics(inner(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            if (const int rc = ours(f)->disk->shmFault()) return rc;
            return inner(f)->pMethods->xShmMap(inner(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return inner(f)->pMethods->xShmLock(inner(f), offset, n, flags); },
        [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); },
        [](sqlite3_file* f, int deleteFlag) { return inner(f)->pMethods->xShmUnmap(inner(f), deleteFlag); },
        [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return inner(f)->pMethods->xFetch(inner(f), at, n, out); },
        [](sqlite3_file* f, sqlite3_int64 at, void* page) { return inner(f)->pMethods->xUnfetch(inner(f), at, page); },
    };

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    Fault fault_ = Fault::None;
    int n_ = 0;
    int writes_ = 0;
    int failed_ = 0;
};

}  // namespace quality
