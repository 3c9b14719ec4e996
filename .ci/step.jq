# usage: jq -r --arg job <job> --arg id <step id> -f .ci/step.jq <ci.yml as JSON>
# A step of ci.yml, as its job runs it: the folder it runs in (its own
# working-directory, the job's default, or the workspace, "."), then its run.
# linux-job, the bash cases of tests/ci (ci.sh) and the Pester ones read
# steps through it alike.
.jobs[$job] as $j | $j.steps[] | select(.id == $id)
    | (.["working-directory"] // $j.defaults.run["working-directory"] // "."), .run
