# usage: jq -r --arg job <job> --arg id <step id> -f step.jq <ci.yml as JSON>
# The step of ci.yml that a test runs as its job runs it, read alike by the
# bash cases (ci.sh) and the Pester ones: the folder it runs in (its own
# working-directory, the job's default, or the workspace, "."), then its run.
.jobs[$job] as $j | $j.steps[] | select(.id == $id)
    | (.["working-directory"] // $j.defaults.run["working-directory"] // "."), .run
