#!/bin/sh
# Screens a molecule library on a Slurm cluster as a job array, one part of
# the file a task, each part in a file of its own, and merges the parts with
# pimol merge into the records of one screen of the whole library.
#
#     examples/cluster/screen.slurm library.smi results 64       # parts 1-64 of 64, then the merge
#     examples/cluster/screen.slurm library.smi results 64 3,17  # parts 3 and 17 again, then the merge
#     sbatch --array=3 examples/cluster/screen.slurm library.smi results 64   # part 3 alone
#
# Run on a login node, the script submits itself: the array of the parts
# given (all of them by default) with `sbatch --parsable`, then the merge
# with --dependency=afterany on the array, so that the merge runs however the
# tasks end, and says which jobs it submitted. Submitted with --array, each
# task screens the part its SLURM_ARRAY_TASK_ID names among PARTS (never the
# array's size, so an array of any of the parts, gaps and all, screens
# those) into RESULTS/part-NNNNNN.jsonl, renamed from .partial only once the
# part is whole. The merge checks that every part is there, whole, and of the
# same PARTS, library and options, and only then writes RESULTS.jsonl;
# otherwise its log names the parts that are missing, unfinished or stale,
# and a rerun of those parts merges again. Each task uses the cores Slurm
# gives it (--cpus-per-task); its log is RESULTS/part-NNNNNN-job-JOBID.log.
#
# The tasks run pimol from the job's environment: PIMOL when it is set, else
# the pimol on the PATH. Submitted from here, they get PIMOL set to the pimol
# found on submitting, as long as sbatch passes the environment on (its
# default; not with --export=NONE or SBATCH_EXPORT=NONE). Where pimol comes
# as an environment module, load it below instead.
#
#SBATCH --job-name=pimol-screen
#SBATCH --cpus-per-task=4
#SBATCH --output=pimol-screen-%A-%a.log
set -euf

# module load pimol

usage="usage: screen.slurm LIBRARY RESULTS-FOLDER PARTS [TASKS]"
fail() {
    echo "screen.slurm: $1" >&2
    exit "${2:-2}"
}

merging=false
if [ "${1:-}" = --merge ]; then
    merging=true
    shift
fi
[ $# -ge 3 ] || fail "$usage"
library=$1 results=${2%/} parts=$3 tasks=${4:-}
case $parts in
''|*[!0-9]*) fail "PARTS is a whole number, not '$parts'" ;;
esac
[ "$parts" -ge 1 ] || fail "PARTS is at least 1, not $parts"

# Absolute paths, the same on every node whatever folder a job starts in.
absolute() {
    case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$PWD/$1" ;;
    esac
}
library=$(absolute "$library")
results=$(absolute "$results")

find_pimol() {
    pimol=$(command -v "${PIMOL:-pimol}") ||
        fail "cannot find pimol (PIMOL is '${PIMOL:-}', PATH is '$PATH'): set PIMOL to its path, or load its module in this script"
    pimol=$(absolute "$pimol")
}

# Every number of TASKS (Slurm's --array list, such as 1-16,20 or 1-64%8) is a part.
check_tasks() {
    for range in $(printf '%s\n' "${1%%%*}" | tr ',' ' '); do
        for id in $(printf '%s\n' "${range%%:*}" | tr '-' ' '); do
            case $id in
            ''|*[!0-9]*) fail "TASKS is a list of parts such as 1-16,20, not '$1'" ;;
            esac
            [ "$id" -ge 1 ] && [ "$id" -le "$parts" ] || fail "task $id is not one of the parts 1-$parts"
        done
    done
}

# Slurm's file names take % as a pattern: %% is the character itself.
log_pattern() {
    printf '%s\n' "$1" | sed 's/%/%%/g'
}

submit() {
    command -v sbatch > /dev/null || fail "no sbatch here: run this on a login node of the cluster"
    tasks=${tasks:-1-$parts}
    check_tasks "$tasks"
    [ -r "$library" ] || fail "cannot read $library"
    find_pimol
    mkdir -p "$results"
    export PIMOL="$pimol"
    logs=$(log_pattern "$results")
    array=$(sbatch --parsable --array="$tasks" --output="$logs/part-%06a-job-%A.log" \
        "$0" "$library" "$results" "$parts")
    array=${array%%;*}
    merge=$(sbatch --parsable --dependency=afterany:"$array" --job-name=pimol-merge --cpus-per-task=1 \
        --output="$logs/merge-job-%j.log" "$0" --merge "$library" "$results" "$parts")
    merge=${merge%%;*}
    echo "array job $array: parts $tasks of $parts of $library into $results"
    echo "merge job $merge: into $results.jsonl once the array has ended"
}

screen_part() {
    part=$SLURM_ARRAY_TASK_ID
    [ "$part" -ge 1 ] && [ "$part" -le "$parts" ] || fail "task $part is not one of the parts 1-$parts"
    find_pimol
    mkdir -p "$results"
    # Six digits, so that the parts are listed in order.
    output=$results/part-$(printf '%06d' "$part").jsonl
    status=0
    "$pimol" screen "$library" --shard "$part/$parts" --for-merge --jobs "${SLURM_CPUS_PER_TASK:-1}" \
        > "$output.partial" || status=$?
    # 1 means that some molecules were refused: each has its record, and the part is whole.
    [ "$status" -le 1 ] || fail "part $part of $parts failed with pimol's status $status" "$status"
    mv -f "$output.partial" "$output"
}

merge_parts() {
    find_pimol
    status=0
    "$pimol" merge "$results" --parts "$parts" --library "$library" > "$results.jsonl.partial" || status=$?
    if [ "$status" -gt 1 ]; then
        rm -f "$results.jsonl.partial"
        fail "nothing merged: screen the parts named above again (screen.slurm LIBRARY RESULTS PARTS TASKS), and the merge follows" "$status"
    fi
    mv -f "$results.jsonl.partial" "$results.jsonl"
    echo "screen.slurm: the $parts parts merged into $results.jsonl"
}

if $merging; then
    merge_parts
elif [ -n "${SLURM_ARRAY_TASK_ID:-}" ]; then
    screen_part
elif [ -z "${SLURM_JOB_ID:-}" ]; then
    submit
else
    fail "run as a job of its own, not as a task of an array: submit it with --array=1-$parts, or run it on a login node to submit the array and its merge"
fi
