// An SQLite file layer over the system's that can play a read-only folder (files open for
// reading only, no journal or shared memory can be made) or a full disk (every write fails),
// so the settings store's answers to both are tested on real files, whoever runs the tests.
#pragma once

#include <sqlite3.h>

namespace faulty_vfs {

inline bool readOnly = false;
inline bool diskFull = false;
// Tries of the write lock still to refuse as if another connection held it (SQLITE_BUSY), as
// a lock taken and let go by another program between two tries would.
inline int refusedWriteLocks = 0;
// Files open for reading only, as SQLite opens a file it may not write: no error, the
// connection just refuses every write.
inline bool writeProtected = false;

namespace detail {

struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the system's file, right after this struct
};

inline sqlite3_vfs* Real() {
    return sqlite3_vfs_find(nullptr);
}
inline sqlite3_file* R(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

inline int Close(sqlite3_file* f) {
    return R(f)->pMethods->xClose(R(f));
}
inline int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return R(f)->pMethods->xRead(R(f), b, n, o);
}
inline int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return diskFull ? SQLITE_FULL : R(f)->pMethods->xWrite(R(f), b, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return diskFull ? SQLITE_FULL : R(f)->pMethods->xTruncate(R(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
    return R(f)->pMethods->xSync(R(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return R(f)->pMethods->xFileSize(R(f), size);
}
inline int Lock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xLock(R(f), l);
}
inline int Unlock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xUnlock(R(f), l);
}
inline int CheckReservedLock(sqlite3_file* f, int* out) {
    return R(f)->pMethods->xCheckReservedLock(R(f), out);
}
inline int FileControl(sqlite3_file* f, int op, void* arg) {
    return R(f)->pMethods->xFileControl(R(f), op, arg);
}
inline int SectorSize(sqlite3_file* f) {
    return R(f)->pMethods->xSectorSize(R(f));
}
inline int DeviceCharacteristics(sqlite3_file* f) {
    return R(f)->pMethods->xDeviceCharacteristics(R(f));
}
inline int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    if (readOnly) return SQLITE_CANTOPEN;  // the -shm file cannot be made
    return R(f)->pMethods->xShmMap(R(f), region, size, extend, p);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    constexpr int kWriteLock = 0;  // the first of the shared-memory locks of a WAL file
    const bool takesWriteLock =
        offset == kWriteLock && (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE);
    if (takesWriteLock && refusedWriteLocks > 0) {
        --refusedWriteLocks;
        return SQLITE_BUSY;
    }
    return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) {
    R(f)->pMethods->xShmBarrier(R(f));
}
inline int ShmUnmap(sqlite3_file* f, int del) {
    return R(f)->pMethods->xShmUnmap(R(f), del);
}

inline const sqlite3_io_methods kMethods = {2,
                                            Close,
                                            Read,
                                            Write,
                                            Truncate,
                                            Sync,
                                            FileSize,
                                            Lock,
                                            Unlock,
                                            CheckReservedLock,
                                            FileControl,
                                            SectorSize,
                                            DeviceCharacteristics,
                                            ShmMap,
                                            ShmLock,
                                            ShmBarrier,
                                            ShmUnmap,
                                            nullptr,
                                            nullptr};

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    f->pMethods = nullptr;
    if (writeProtected && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    if (readOnly && (flags & SQLITE_OPEN_READWRITE)) {
        if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;  // no journal can be made
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
    if (file->real->pMethods) f->pMethods = &kMethods;
    return rc;
}

}  // namespace detail

// The layer's name for sqlite3_open_v2; registered by the first call.
inline const char* Name() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = *detail::Real();
        v.szOsFile = static_cast<int>(sizeof(detail::File)) + detail::Real()->szOsFile;
        v.zName = "faulty";
        v.pNext = nullptr;
        v.xOpen = detail::Open;
        return v;
    }();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

}  // namespace faulty_vfs
