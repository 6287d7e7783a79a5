// Holds the precompiled Qt headers the other targets reuse.
