// The one source of the target whose precompiled headers every test reuses.
