# Sourced by the build scripts: build_jobs prints how many compile jobs to
# run. JOBS=N when set; otherwise the CPUs this process may run on (its
# affinity mask), but no more than one job per 2 GiB of available memory,
# and at least 1. A compiler may take well over a gigabyte on the larger
# files, so that a loaded machine does not run out of memory.
build_jobs() {
  if [ -n "${JOBS:-}" ]; then
    echo "$JOBS"
    return
  fi
  local cpus mem_kib by_mem
  cpus=$(env -u OMP_NUM_THREADS -u OMP_THREAD_LIMIT nproc)
  mem_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || true)
  by_mem=$(( ${mem_kib:-0} / (2 * 1024 * 1024) ))
  [ -n "$mem_kib" ] || by_mem=$cpus
  local jobs=$(( cpus < by_mem ? cpus : by_mem ))
  echo $(( jobs < 1 ? 1 : jobs ))
}
