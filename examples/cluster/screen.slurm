#!/bin/sh
# Screens a molecule library as a Slurm job array, one part of the file a
# task, each task's records in a file of its own; merged with cat once every
# task has ended, they are the records of one screen of the whole library.
#
#     sbatch --array=1-64 examples/cluster/screen.slurm library.smi results
#     sbatch --dependency=afterok:JOBID --wrap 'cat results/part-*.jsonl > results.jsonl'
#
# The array's task ids must run from 1 (or any first id) to the number of
# parts without gaps: task SLURM_ARRAY_TASK_ID screens part
# SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN + 1 of SLURM_ARRAY_TASK_COUNT.
# Each task uses the cores Slurm gives it (--cpus-per-task). PIMOL names the
# pimol to run when it is not the one on the PATH.
#
#SBATCH --job-name=pimol-screen
#SBATCH --cpus-per-task=4
#SBATCH --output=pimol-screen-%A-%a.log
set -eu

library=${1:?usage: screen.slurm LIBRARY RESULTS-FOLDER}
results=${2:?usage: screen.slurm LIBRARY RESULTS-FOLDER}
part=$((SLURM_ARRAY_TASK_ID - SLURM_ARRAY_TASK_MIN + 1))
parts=$SLURM_ARRAY_TASK_COUNT

mkdir -p "$results"
# Six digits, so that the shell lists the parts in order for cat.
output=$results/part-$(printf '%06d' "$part").jsonl
# Written under another name first: a task that was stopped halfway leaves no
# part that looks whole.
status=0
"${PIMOL:-pimol}" screen "$library" --shard "$part/$parts" --jobs "${SLURM_CPUS_PER_TASK:-1}" \
    > "$output.partial" || status=$?
# 1 means that some molecules were refused: each has its record, and the part is whole.
[ "$status" -le 1 ] || exit "$status"
mv "$output.partial" "$output"
